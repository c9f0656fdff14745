* The scheme page alone on a form (RunSchemeExpert) over a table of
* schemes, two of which differ only in the form's colour. Choosing Ocean, then the
* form tab's background Teal makes the page's scheme Ocean Light's (its
* entry is selected); Red matches no scheme (no entry, no name). Apply
* gives the form the scheme and stays; OK makes it the current scheme.
SET SAFETY OFF
CREATE TABLE schemes (schemename CHAR(30), fonttitle CHAR(55), fonttext CHAR(55), fontedit CHAR(55), ;
   fontpush CHAR(55), clrbgform CHAR(20), clrfgtitle CHAR(20), clrfgtext CHAR(20), clrfgedit CHAR(20), ;
   clrbgedit CHAR(20), clrfgpush CHAR(20), clrbgpush CHAR(20), clrfgshape CHAR(20), clrbgshape CHAR(20), ;
   imageform CHAR(105))
USE schemes EXCLUSIVE
APPEND BLANK
REPLACE schemename WITH "Ocean", fonttitle WITH "DejaVu Serif, 18 bold", fonttext WITH "DejaVu Sans, 9", ;
   fontedit WITH "DejaVu Sans Mono, 9", fontpush WITH "DejaVu Sans, 9", clrbgform WITH "Navy", ;
   clrfgtitle WITH "White", clrfgtext WITH "Silver", clrfgedit WITH "Black", clrbgedit WITH "White", ;
   clrfgpush WITH "Navy", clrbgpush WITH "Silver", clrfgshape WITH "Blue", clrbgshape WITH "Aqua"
APPEND BLANK
REPLACE schemename WITH "Ocean Light", fonttitle WITH "DejaVu Serif, 18 bold", fonttext WITH "DejaVu Sans, 9", ;
   fontedit WITH "DejaVu Sans Mono, 9", fontpush WITH "DejaVu Sans, 9", clrbgform WITH "Teal", ;
   clrfgtitle WITH "White", clrfgtext WITH "Silver", clrfgedit WITH "Black", clrbgedit WITH "White", ;
   clrfgpush WITH "Navy", clrbgpush WITH "Silver", clrfgshape WITH "Blue", clrbgshape WITH "Aqua"
APPEND BLANK
REPLACE schemename WITH "Pictured", clrbgform WITH "Navy", imageform WITH "./tile.bmp"
APPEND BLANK
REPLACE schemename WITH "Lost picture", clrbgform WITH "Navy", imageform WITH "nowhere.bmp"
USE
COPY FILE schemes.dbf TO schemes.org
f = new Form()
f.text = "Schemed"
? TESTUI("schemeexpert", f, "schemes.dbf"), f.colorNormal
c = TESTUI("scheme", "current")
? LEFT(c, AT("|", c) - 1), "RED" $ UPPER(c)
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeName", "")

* Deleting the last entry selects the new last one; restore (answered Yes)
* brings the shipped table back from its restore copy. Focusing an entry
* sample picks the entry-field tab and moves on (what is typed goes
* nowhere): its background chooser then sets the entry fields' colour.
? TESTUI("schemeexpert", f, "schemes.dbf")
c = TESTUI("scheme", "current")
? LEFT(c, AT("|", c) - 1), "YELLOW" $ UPPER(c)
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeName", "")
USE schemes
? RECCOUNT()
USE

* A scheme's image is tiled over the form preview, and the form tab shows
* its name in place of a background colour; an image that does not exist
* leaves the colour alone. Cancel changes nothing.
? TESTUI("schemeexpert", f, "schemes.dbf")
