SET DESIGN ON
* The form designer's palettes as the user sees them: floating bars of the
* frame (the field palette switched on by the settings) whose buttons are
* pressed, dragged and double-clicked (the form's metric is pixels).
CREATE TABLE people (NAME CHAR(20), AGE NUMERIC(3,0))
USE people
APPEND BLANK
REPLACE NAME WITH "Ann", AGE WITH 41
USE
MODIFY FORM bar.wfm
f = TESTUI("designed")
* The component palette: the pointer down, the standard page shown.
? "palette:", TESTUI("palettebar", "form")
? "fields:", TESTUI("palettebar", "formfield")
* A tool pressed without moving stays down; the next click on the form
* places it and the palette goes back to the pointer.
? "press:", TESTUI("tool", "EntryField"), TESTUI("palettebar", "form")
* Over the form the pointer shows the tool's own cursor (no system one).
TESTUI("move", f, 200, 200)
? "tool cursor:", TESTUI("cursor")
TESTUI("click", f, 28, 22)
TESTUI("move", f, 200, 200)
? "arrow again:", TESTUI("cursor")
? "placed:", TESTUI("selected", f), f.ENTRYFIELD1.left, f.ENTRYFIELD1.top
? "back:", TESTUI("palettebar", "form")
* A tool dragged from its button onto the form is placed where it is let go.
? "drag:", TESTUI("palettedrag", "PushButton", f, 70, 110)
? "dropped:", TESTUI("selected", f), f.PUSHBUTTON1.left, f.PUSHBUTTON1.top
* A double click on a tool places it in the centre of the form (420 by 300
* pixels: its client area's centre is (210, 149) on the 7-pixel grid).
TESTUI("palettedblclick", "CheckBox")
c = TESTUI("selected", f)
o = f.&c
? "centre:", c, o.left + o.width / 2, o.top + o.height / 2
* A Line placed so is level and 100 pixels long, centred the same way.
TESTUI("palettedblclick", "Line")
c = TESTUI("selected", f)
o = f.&c
? "line centre:", c, o.right - o.left, o.bottom - o.top, (o.left + o.right) / 2, o.top
* A tool of another page: its tab comes forward first.
? "query:", TESTUI("tool", "Query"), TESTUI("palettebar", "form")
TESTUI("click", f, 350, 250)
? "component:", TYPE("f.QUERY1"), f.QUERY1.parent == f
* A table dropped on the form gives the field palette a page of its fields;
* a field dragged from it gives a label above an entry field bound to it.
TESTUI("dropat", f, 300, 20, "people.dbf")
TESTUI("pump")
? "field page:", TESTUI("palettebar", "formfield")
? "field drag:", TESTUI("palettedrag", "NAME", f, 20, 180)
? "label:", f.TEXTNAME1.text, f.TEXTNAME1.left, f.TEXTNAME1.top
? "bound:", f.ENTRYFIELDNAME1.dataLink == f.PEOPLE.rowset.fields["NAME"], f.ENTRYFIELDNAME1.top > f.TEXTNAME1.top
* A bar too short for its buttons scrolls them; made tall enough it does not.
TESTUI("palettesize", "form", 60, 80)
? "short:", TESTUI("palettebar", "form")
TESTUI("palettescroll", "form", 1)
? "scrolled:", TESTUI("palettebar", "form")
TESTUI("palettesize", "form", 200, 300)
? "tall:", TESTUI("palettebar", "form")
* Saved, the file runs as designed.
TESTUI("command", f, 2018)
f.close()
? "closed:", TESTUI("palettebar", "form")
SET PROCEDURE TO bar.wfm ADDITIVE
g = NEW BarForm()
g.open()
? "saved:", g.ENTRYFIELD1.left, g.PUSHBUTTON1.left, g.TEXTNAME1.text, g.ENTRYFIELDNAME1.value
g.close()
