SET DESIGN ON
SET CENTURY OFF
* Controls and fields placed from the palettes on a design window (the
* form's metric is pixels; the default grid is 7 by 11 pixels).
CREATE TABLE people (NAME CHAR(20), AGE NUMERIC(3,0), OK BOOLEAN, NOTES BLOB(10,1))
USE people
APPEND BLANK
REPLACE NAME WITH "Ann", AGE WITH 41, OK WITH .T.
USE
* What the three component palettes offer, in their order and pages.
? "form:", TESTUI("palette", "form")
? "report:", TESTUI("palette", "report")
? "data module:", TESTUI("palette", "datamodule")
? "pages:", TESTUI("pages", "form"), "|", TESTUI("pages", "report")
MODIFY FORM pad.wfm
f = TESTUI("designed")
* A click with a tool places its control at the snapped point in its
* default size, selected, for undo; the palette goes back to the pointer.
? "tool:", TESTUI("tool", "EntryField")
TESTUI("click", f, 30, 20)
? "placed:", TESTUI("selected", f), f.ENTRYFIELD1.left, f.ENTRYFIELD1.top, TESTUI("undotext", f)
TESTUI("click", f, 150, 20)
? "pointer:", "[" + TESTUI("selected", f) + "]"
* Drawn from right to left: a Line keeps its direction, any other tool
* gives the normalised rectangle.
TESTUI("tool", "Line")
TESTUI("down", f, 140, 66)
TESTUI("move", f, 70, 88)
TESTUI("up", f, 70, 88)
? "line:", f.LINE1.left, f.LINE1.top, f.LINE1.right, f.LINE1.bottom
TESTUI("tool", "Rectangle")
TESTUI("down", f, 140, 66)
TESTUI("move", f, 70, 88)
TESTUI("up", f, 70, 88)
? "rectangle:", f.RECTANGLE1.left, f.RECTANGLE1.top, f.RECTANGLE1.width, f.RECTANGLE1.height
* A click inside the Container places into it.
TESTUI("tool", "CheckBox")
TESTUI("click", f, 230, 130)
? "inside:", TYPE("f.BOX.CHECKBOX1"), f.BOX.CHECKBOX1.left, f.BOX.CHECKBOX1.top
* Two tools dragged to one place end 10 pixels apart.
? "dragged:", TESTUI("dragtool", "PushButton", f, 14, 240), TESTUI("dragtool", "PushButton", f, 14, 240)
? "apart:", f.PUSHBUTTON1.left, f.PUSHBUTTON1.top, f.PUSHBUTTON2.left, f.PUSHBUTTON2.top
* A table dropped from the file manager makes a Query whose rowset becomes
* the form's; a second table leaves it.
? "dropped:", TESTUI("dropat", f, 300, 20, "people.dbf")
TESTUI("pump")
? "query:", TYPE("f.PEOPLE"), f.rowset == f.PEOPLE.rowset, f.PEOPLE.rowset.fields["NAME"].value
* The query and the session the table brought are shown by their icons.
? "icons:", LEFT(TESTUI("companion", f.PEOPLE), 6), SUBSTR(TESTUI("companion", f.SESSION), 8)
* The field palette offers the query's fields on the page of its name.
? "fields:", TESTUI("palette", "formfield"), "|", TESTUI("pages", "formfield")
old = TESTUI("token", "formfield", "NAME")
TESTUI("dropat", f, 300, 80, "people.dbf")
TESTUI("pump")
? "second:", TYPE("f.PEOPLE1"), f.rowset == f.PEOPLE.rowset
* A drag token of the list before the rebuild places nothing.
? "stale:", TESTUI("droptoken", old, f, 20, 180)
* NAME dragged onto the form: a Text above an EntryField linked to the field.
? "field:", TESTUI("dragtool", "NAME", f, 20, 180)
? "label:", f.TEXTNAME1.text, f.TEXTNAME1.left, f.TEXTNAME1.top
? "entry:", f.ENTRYFIELDNAME1.dataLink == f.PEOPLE.rowset.fields["NAME"], f.ENTRYFIELDNAME1.top > f.TEXTNAME1.top
* A logical field gives a CheckBox without label.
TESTUI("tool", "OK")
TESTUI("click", f, 140, 180)
? "check:", TYPE("f.CHECKBOXOK1"), TYPE("f.TEXTOK1"), f.CHECKBOXOK1.text
* A form file makes a push button that runs it; an unknown kind is refused.
TESTUI("dropat", f, 14, 270, "other.wfm", "notes.xyz", ".profile")
TESTUI("pump")
b = TESTUI("selected", f)
? "button:", b, f.&b..text, f.&b..statusMessage, f.&b..width >= 11
* A loaded class derived from PushButton is offered on the form's palette
* (on the page of custom classes), not the report's, and placed by its
* own constructor.
SET PROCEDURE TO mybutton.cc ADDITIVE
? "custom:", "MYBUTTON" $ UPPER(TESTUI("palette", "form")), "MYBUTTON" $ UPPER(TESTUI("palette", "report")), TESTUI("pages", "form")
TESTUI("tool", "MyButton")
TESTUI("click", f, 147, 253)
m = TESTUI("selected", f)
o = f.&m
? "made:", o.className, o.text, o.left, o.top, o.width
* Command 4898 places the chosen tool's control in the centre of the
* client area.
TESTUI("tool", "Image")
TESTUI("command", f, 4898)
c = TESTUI("selected", f)
o = f.&c
? "centre:", c, o.left + o.width / 2, o.top + o.height / 2
* The Query tool makes a data component, a member of the form.
TESTUI("tool", "Query")
TESTUI("click", f, 357, 253)
? "component:", TYPE("f.QUERY1"), f.QUERY1.left, f.QUERY1.top, f.QUERY1.parent == f
* A drop without a file is refused with 268 once it is finished.
TESTUI("dropat", f, 10, 10)
TRY
   TESTUI("pump")
CATCH (Exception e)
   ? "no file:", e.code
ENDTRY
* Saved, the file runs as the form designed.
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO pad.wfm ADDITIVE
g = NEW PadForm()
g.open()
? "saved:", g.ENTRYFIELD1.left, g.BOX.CHECKBOX1.left, g.TEXTNAME1.text, g.ENTRYFIELDNAME1.value, g.CHECKBOXOK1.value
o = g.&m
? "mine:", o.className, o.text, o.left
? "bound:", g.ENTRYFIELDNAME1.dataLink == g.PEOPLE.rowset.fields["NAME"], g.rowset == g.PEOPLE.rowset, TYPE("g.PEOPLE1")
g.close()
