* A form's menuFile runs the menu program with the form as its parameter
* and puts the bar it makes on the form's window: its shortcuts and Alt
* keys reach it. A second name replaces the first's menus; the compiled
* program runs when its source is gone; a name that is neither raises 7.
* The program stays loaded while the form has it.
f = NEW Form()
f.mdi = .F.
f.onSelection = Selected
f.menuFile = "main"
? f.menuFile, f.root.className, f.root.file.text, f.root.file.quit.shortCut
e = NEW EntryField(f)
f.open()
e.setFocus()
TESTUI("keys", "{CTRL-Q}")
* The answer chooses Quit from the bar that Alt+F opens.
TESTUI("keys", "{ALT-F}")
ERASE main.mnu
f.menuFile = "main"
? "again", f.root.file.quit.id
TESTUI("keys", "{CTRL-Q}")
? "loaded", "MAIN" $ UPPER(SET("PROCEDURE"))
f.menuFile = ""
? "none", TYPE("f.root"), "MAIN" $ UPPER(SET("PROCEDURE"))
TRY
  f.menuFile = "nosuch"
CATCH (Exception x)
  ? x.code
ENDTRY
f.menuFile = "main"
f.release()
f = NULL
? "gone with the form", "MAIN" $ UPPER(SET("PROCEDURE"))

PROCEDURE Selected(id)
  ? "selected", id
  RETURN
