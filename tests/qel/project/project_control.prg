* The project manager control made by its ProgID and driven by member name,
* as the project explorer drives it: a new project gets two files and an
* author, is saved, and opens again from its project file in a second
* control, which, given no main extensions, offers every file as the main.
o = NEW OleAutoClient("TazraVornProj.ProjectControl.1")
o.MainProjectFileExtensions = "prg"
o.ExcludeFromBuildExtensions = "prg;wfm"
o.FileName = "Stock.prj"
? o.NewDocument("")
o.ProjectLocation = "."
o.AddFileName("Main.prg", .F.)
o.AddFileName("Forms\Cust.wfm", .F.)
o.Author = "Ann"
? o.IsModified, o.SaveDocument(), o.IsModified
* The file after its date line.
h = FOPEN("Stock.prj")
x = FGETS(h)
DO WHILE .NOT. FEOF(h)
   ? FGETS(h)
ENDDO
FCLOSE(h)
p = NEW OleAutoClient("TazraVornProj.ProjectControl.1")
? p.OpenDocument(o.FileName)
? p.MainProjectFileNameAsTitle, p.BuildFileNameAsTitle, p.Author
t = p.GetPossibleMainFileNamesAsTitle()
? ALEN(t), t[1]
? p.AddFilesToProject(), p.CloseDocument()
