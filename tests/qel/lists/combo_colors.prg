* A ComboBox's colours: colorHighLight colours its text part only while it
* has the focus, else colorNormal does; in a grid column whose cells are
* edited in a combo box, colorNormal colours the painted cells and not the
* open combo box, colorHighLight the open combo box only, and fontName
* both.
* The edit part of the drop-down style (a point inside it) and the face of
* the drop-down list style (beside the chosen item, which shows in the
* selection colours).
aStyle = {1, 2}
aPoint = {40, 3}
FOR k = 1 TO 2
   f = NEW Form()
   f.metric = 6
   f.move(0, 0, 300, 200)
   f.cb = NEW ComboBox(f)
   f.cb.move(10, 10, 150, 24)
   f.cb.style = aStyle[k]
   f.cb.dataSource = "list a,b"
   f.cb.colorNormal = "W/B"
   f.cb.colorHighLight = "W/R"
   f.e = NEW EntryField(f)
   f.e.move(10, 100, 100, 24)
   f.open()
   f.e.setFocus()
   done = TESTUI("pump")
   unfocused = TESTUI("pixel", f.cb, aPoint[k], 10)
   f.cb.setFocus()
   done = TESTUI("pump")
   ? "style", aStyle[k], "without the focus:", unfocused, "with it:", TESTUI("pixel", f.cb, aPoint[k], 10)
   f.close()
NEXT
* The grid column.
CREATE TABLE people (name CHAR(10), grade CHAR(1))
USE people
APPEND BLANK
REPLACE name WITH "Ann", grade WITH "A"
APPEND BLANK
REPLACE name WITH "Bob", grade WITH "C"
USE
q = NEW Query("select * from people")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
c1 = NEW GridColumn(f.g)
f.g.columns["NAME"] = c1
c1.dataLink = q.rowset.fields["NAME"]
c2 = NEW GridColumn(f.g)
f.g.columns["GRADE"] = c2
c2.editorType = 4
c2.dataLink = q.rowset.fields["GRADE"]
c2.editorControl.dataSource = "list A,B,C"
c2.editorControl.colorNormal = "W/B"
f.open()
done = TESTUI("click", f.g, 140, 33)
cb = TESTUI("focus")
* A pixel of row 2's GRADE cell, and one of the open box's face (beside
* the chosen item, which shows in the selection colours).
? "cells blue, box white:", TESTUI("pixel", f.g, 160, 55), TESTUI("pixel", cb, 3, 10)
c2.editorControl.colorHighLight = "W/R"
done = TESTUI("pump")
? "box red, cells blue:", TESTUI("pixel", cb, 3, 10), TESTUI("pixel", f.g, 160, 55)
c2.editorControl.colorNormal = "W/G"
done = TESTUI("pump")
? "cells green, box red:", TESTUI("pixel", f.g, 160, 55), TESTUI("pixel", cb, 3, 10)
* fontName reaches the open combo box and the painted cells: with the
* editor closed (a click on NAME), the picture of the cells changes.
done = TESTUI("click", f.g, 60, 33)
? "editor closed:", TESTUI("focus").className
done = TESTUI("snapshot", f, "cells_before.png")
c2.editorControl.fontName = "DejaVu Sans Mono"
done = TESTUI("snapshot", f, "cells_after.png")
? "font:", cb.fontName, TESTUI("compare", "cells_before.png", "cells_after.png") > 0
f.close()
q.active = .F.
