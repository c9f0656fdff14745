* Colour and font schemes: the built-in default, the current scheme from
* the FormDesigner settings (one colour alone makes an unnamed mixture,
* a name selects a stored row or the default), the cache, the stored
* schemes saved, found, deleted and restored from the restore copy, a
* table of the wrong structure, and a scheme applied to a form that the
* saved source shows.
SET SAFETY OFF
d = TESTUI("scheme", "default")
? d
? "Nothing set:", TESTUI("scheme", "current") == d
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeColorFormBackground", "Navy")
c = TESTUI("scheme", "current")
? "One colour:", c
* The cache answers until it is forgotten.
TESTUI("scheme", "setting", "SchemeColorFormBackground", "Red")
? "Cached:", TESTUI("scheme", "current") == c
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeColorFormBackground", "")
TESTUI("scheme", "setting", "SchemeName", "DEFAULT")
? "Default by name:", TESTUI("scheme", "current") == d
* A stored name selects its row of the shipped table (case ignored); a
* name no row has answers the default.
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeName", "ocean")
? "Shipped:", TESTUI("scheme", "current")
TESTUI("scheme", "forget")
TESTUI("scheme", "setting", "SchemeName", "Nowhere")
? "Unknown name:", TESTUI("scheme", "current") == d
* Storing writes every text to the settings and the cache.
m = "Desert|DejaVu Sans, 12|DejaVu Sans, 8|DejaVu Sans, 8|DejaVu Sans, 8|Olive|Maroon|Black|Maroon|Yellow|White|Olive|Maroon|Yellow|"
TESTUI("scheme", "store", m)
? "Stored:", TESTUI("scheme", "current") == m
TESTUI("scheme", "forget")
? "Read again:", TESTUI("scheme", "current")
TESTUI("scheme", "setting", "SchemeName", "")
TESTUI("scheme", "forget")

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
REPLACE schemename WITH "Desert", fonttitle WITH "DejaVu Sans, 16", fonttext WITH "DejaVu Sans, 9", ;
   fontedit WITH "DejaVu Sans, 9", fontpush WITH "DejaVu Sans, 9", clrbgform WITH "Olive", clrfgtitle WITH "Maroon"
USE
COPY FILE schemes.dbf TO schemes.org
? "Listed:", TESTUI("scheme", "list", "schemes.dbf"), TESTUI("scheme", "valid")
? "Taken:", TESTUI("scheme", "taken", "ocean"), TESTUI("scheme", "taken", "default"), TESTUI("scheme", "taken", "Forest")
* A new scheme, then the same name saved again over it.
f = "Forest|DejaVu Sans, 14|DejaVu Sans, 9|DejaVu Serif, 9|DejaVu Sans Mono, 9|Green|Yellow|White|Black|White|Black|Lime|Green|Lime|"
? TESTUI("scheme", "save", f, 1), TESTUI("scheme", "save", STUFF(f, AT("Yellow", f), 6, "Gold"), 0)
? TESTUI("scheme", "delete", "Desert"), TESTUI("scheme", "delete", "Nowhere")
? "After:", TESTUI("scheme", "list", "schemes.dbf")
TESTUI("scheme", "close")
USE schemes
LOCATE FOR TRIM(schemename) == "Forest"
? TRIM(clrfgtitle), RECCOUNT()
USE
* The restore copy comes back over the table.
TESTUI("scheme", "list", "schemes.dbf")
? "Restored:", TESTUI("scheme", "restore"), TESTUI("scheme", "list", "schemes.dbf")
TESTUI("scheme", "close")

* A field wider than its width makes the table unusable.
CREATE TABLE wide (schemename CHAR(40), fonttitle CHAR(55), fonttext CHAR(55), fontedit CHAR(55), ;
   fontpush CHAR(55), clrbgform CHAR(20), clrfgtitle CHAR(20), clrfgtext CHAR(20), clrfgedit CHAR(20), ;
   clrbgedit CHAR(20), clrfgpush CHAR(20), clrbgpush CHAR(20), clrfgshape CHAR(20), clrbgshape CHAR(20), ;
   imageform CHAR(105))
USE
? "Wide:", "[" + TESTUI("scheme", "list", "wide.dbf") + "]", TESTUI("scheme", "valid"), TESTUI("scheme", "save", f, 1)
TESTUI("scheme", "close")
? "Missing:", "[" + TESTUI("scheme", "list", "none.dbf") + "]", TESTUI("scheme", "valid")
TESTUI("scheme", "close")

* A scheme applied to a form: the form's colour, the controls' colours and
* fonts by their kind, as the written source shows them.
g = new Form()
g.text = "Look"
g.e1 = new EntryField(g)
g.b1 = new PushButton(g)
g.t1 = new Text(g)
? TESTUI("scheme", "apply", g, f)
? g.colorNormal, g.e1.colorNormal, g.b1.colorNormal, g.t1.colorNormal
? g.e1.fontName, g.b1.fontName
SET DESIGN ON
d = NEW Designer(g, "look.wfm")
? d.save()
h = NEW File()
h.open("look.wfm")
DO WHILE .NOT. h.eof()
   l = h.gets()
   IF "colorNormal" $ l .OR. "fontName" $ l .OR. "new " $ l
      ? "|" + l
   ENDIF
ENDDO
h.close()
