* Placing on a report: a group gets bands 250 twips high and a caption in
* its header, and the group pane a column per band; a field dropped into
* the detail band gets a heading above it; copies pasted twice stack 10
* pixels apart; Tab goes round the objects; deleting a selection with the
* report in it keeps the report.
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
* The report palette's Text tool, armed, places a text where the button goes down.
? "tool:", TESTUI("reportdesigner", "tool", "Text")
TESTUI("click", "active", 100, 180)
t = TESTUI("reportdesigner", "first")
? t.className, t.parent == r.StreamSource1.detailBand
t.text = "Copied"
? "columns:", TESTUI("reportdesigner", "columns")
g = TESTUI("reportdesigner", "group", 100, 180)
? g.parent == r.StreamSource1, g.headerBand.height, g.footerBand.height, g.headerBand.TEXT1.text, g.headerBand.TEXT1.width
? "columns:", TESTUI("reportdesigner", "columns")
g2 = TESTUI("reportdesigner", "group", 100, 180)
? "columns:", TESTUI("reportdesigner", "columns")
* A group whose bands have no height has no column and indents nothing.
g.headerBand.height = 0
g.footerBand.height = 0
TESTUI("reportdesigner", "refresh")
? "columns:", TESTUI("reportdesigner", "columns")
* The group pane scrolls with the page, without a new render.
n = TESTUI("reportdesigner", "renders")
? TESTUI("reportdesigner", "scroll", 0, 40), TESTUI("reportdesigner", "renders") == n
? TESTUI("reportdesigner", "scroll", 0, 0)
* A field into the detail band: a heading above it, as wide.
d = r.StreamSource1.detailBand
f = TESTUI("reportdesigner", "field", "CITY", "orders1", 300, 230)
h = TESTUI("reportdesigner", "heading", f)
? f.parent == d, TESTUI("reportdesigner", "selected"), h.name, h.text
? h.left == f.left, h.width == f.width, f.top == h.top + h.height, h.suppressIfBlank
* Moving the field moves its heading with it.
TESTUI("reportdesigner", "select", f)
DECLARE v[4]
ViewRect(f, v)
fl = f.left
hl = h.left
TESTUI("down", "active", v[1] + 5, v[2] + 3)
TESTUI("advance", 250)
TESTUI("move", "active", v[1] + 25, v[2] + 3)
TESTUI("up", "active", v[1] + 25, v[2] + 3)
? "heading follows:", f.left - fl, h.left - hl
* Copied and pasted twice: the copies stand 10 pixels (150 twips) apart.
TESTUI("reportdesigner", "select", t)
TESTUI("command", 57634)
TESTUI("command", 57637)
c1 = TESTUI("reportdesigner", "first")
TESTUI("reportdesigner", "select", t)
TESTUI("command", 57637)
c2 = TESTUI("reportdesigner", "first")
? "pasted:", c1.text == t.text, c1.left - t.left, c1.top - t.top, c2.left - t.left, c2.top - t.top, c1.name == c2.name
* Tab goes to the next object and wraps to the first.
TESTUI("reportdesigner", "select", t)
s = ""
FOR i = 1 TO 7
   TESTUI("command", 2325)
   s = s + " " + TESTUI("reportdesigner", "selected")
NEXT
? "tab:" + s
* The report in a selection stays; the others go.
n = c2.name
TESTUI("reportdesigner", "select", r, c2)
TESTUI("keys", "{DEL}")
? "deleted:", TYPE("d." + n), TESTUI("reportdesigner", "report") == r
TESTUI("command", 57643)
? "undone:", TYPE("d." + n), d.&n..left - t.left
* An ActiveX control's property pages: offered only for one selected first
* (the control's own pages are no facility here: 198 with its name).
TESTUI("reportdesigner", "select", t)
? "pages for a text:", TESTUI("reportdesigner", "enabled", 2240)
a = TESTUI("reportdesigner", "place", "ActiveX", 100, 300)
? "pages for an ActiveX:", TESTUI("reportdesigner", "enabled", 2240)
TRY
   TESTUI("command", 2240)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY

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
