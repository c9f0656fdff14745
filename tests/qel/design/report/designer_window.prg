* The designer window: the first opens at the top of the MDI client, the
* next where the last one closed, with the group pane as wide as it was
* left; Page Down on the only page and Page Up on the first change
* nothing; the Line tool draws along a drag in any direction; a dropped
* table becomes a Query whose rows the stream source shows, an image an
* Image control, another file a message, no name error 268; the groups
* command needs a rowset, label types a label design; Run report saves an untitled
* report under the name asked for, closes the designer and runs the file.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE cities (name CHAR(15))
USE
CREATE REPORT first
w = TESTUI("reportdesigner", "window")
? "top:", VAL(SUBSTR(w, AT(" ", w) + 1)) == 0
? "group pane:", TESTUI("reportdesigner", "groupwidth", 120)
TESTUI("command", 2029)
CREATE REPORT second
? "same place:", TESTUI("reportdesigner", "window") == w, TESTUI("reportdesigner", "groupwidth")
* The splitter's bar, taken 2 pixels into it and let go at 150: the pane
* is 148 wide, and so is the next designer's.
? "splitter:", TESTUI("reportdesigner", "splitter", 122, 150), TESTUI("reportdesigner", "splitter", 10, 200)
TESTUI("keys", "{PGDN}")
? "page:", TESTUI("reportdesigner", "page"), TESTUI("reportdesigner", "pane", 30007)
TESTUI("keys", "{PGUP}")
? "page:", TESTUI("reportdesigner", "page")
* Lines along drags right-down, left-down, right-up and left-up.
r = TESTUI("reportdesigner", "report")
dx = {40, -40, 40, -40}
dy = {20, 20, -20, -20}
FOR i = 1 TO 4
   ln = TESTUI("reportdesigner", "place", "Line", 200, 300, 200 + dx[i], 300 + dy[i])
   ? "line:", ln.right - ln.left, ln.bottom - ln.top
NEXT
* A flat line is hit within 70 twips of it.
ln = TESTUI("reportdesigner", "place", "Line", 200, 250)
TESTUI("click", "active", 300, 30)
TESTUI("click", "active", 230, 254)
? "flat line:", TESTUI("reportdesigner", "selected") == ln.name, ln.bottom == ln.top, ;
   TESTUI("reportdesigner", "view", ln)
* Dropped files.
TESTUI("dropfiles", "active", "cities.dbf")
? "table:", r.StreamSource1.rowset.parent.sql
TESTUI("dropfiles", "active", "red.bmp")
im = TESTUI("reportdesigner", "first")
? "image:", im.className, im.dataSource
TESTUI("dropfiles", "active", "notes.txt")
TRY
   TESTUI("dropfiles", "active", ".dbf")
CATCH (Exception e)
   ? "empty name:", e.code
ENDTRY
* The dialogs of other tools: groups need the rowset the drop gave; label
* types are a label design's only.
? "groups:", TESTUI("reportdesigner", "enabled", 2620), "label types:", TESTUI("reportdesigner", "enabled", 2621)
TESTUI("command", 2029)
* Run report on a new report: named, saved, closed and run (the run is the
* command line's, which takes over from this program: it comes last).
CREATE REPORT
? "pane:", TESTUI("reportdesigner", "groupwidth")
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Run me"
* Its page goes to a file that the check reads (the run renders it).
r = TESTUI("reportdesigner", "report")
r.output = 4
r.outputFilename = "runme.htm"
TESTUI("command", 2640)
? "run:", TESTUI("reportdesigner", "open"), FILE("runme.rep")
