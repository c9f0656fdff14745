* With ReportDesigner SnapTo set, a dragged text moves in 205-twip steps
* counted from its stream frame, the arrow keys move by a whole grid cell,
* and a line follows the pointer; a field dropped with
* FieldBuddyTextControlType 2 gets its heading 200 twips to its left, the
* field moving right when there is no room.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE orders (city CHAR(15), amount NUMERIC(10, 2))
USE
CREATE REPORT
r = TESTUI("reportdesigner", "report")
r.orders1 = NEW Query()
r.orders1.sql = "select * from orders"
r.orders1.active = .T.
r.StreamSource1.rowset = r.orders1.rowset
f = r.PageTemplate1.StreamFrame1
t = TESTUI("reportdesigner", "place", "Text", 110, 180)
? "placed:", t.left, t.top, Grid(t.left, 1440), Grid(t.top, 2448)
DECLARE v[4]
ViewRect(t, v)
cx = INT((v[1] + v[3]) / 2)
cy = INT((v[2] + v[4]) / 2)
TESTUI("down", "active", cx, cy)
TESTUI("advance", 250)
TESTUI("move", "active", cx + 33, cy + 17)
TESTUI("up", "active", cx + 33, cy + 17)
? "dragged:", t.left, t.top, Grid(t.left, 1440), Grid(t.top, 2448)
TESTUI("keys", "{RIGHT}")
? "nudged:", t.left, Grid(t.left, 1440)
x = TESTUI("reportdesigner", "field", "AMOUNT", "orders1", 100, 230)
h = TESTUI("reportdesigner", "heading", x)
? "field:", h.name, h.text, x.left == h.width + 200, h.left, h.top == x.top

* Whether the value (with the origin) lies on the 205-twip grid.
FUNCTION Grid(value, origin)
   RETURN MOD(value + origin, 205) == 0

PROCEDURE ViewRect(object, into)
   LOCAL text, i, at
   text = TESTUI("reportdesigner", "view", object) + " "
   FOR i = 1 TO 4
      at = AT(" ", text)
      into[i] = VAL(LEFT(text, at - 1))
      IF i < 4
         text = SUBSTR(text, at + 1)
      ENDIF
   NEXT
   RETURN
