* The rulers (shown by default): the page starts 20 pixels right of and
* below the view's corner, so a point there is the page's top left; the
* rulers count in the report's metric and scroll with the page; the group
* pane keeps a white strip beside the horizontal ruler and draws its
* columns as far down as the bands. A picture shows the whole designer.
SET DESIGN ON
CREATE TABLE cities (name CHAR(15))
USE
CREATE REPORT
TESTUI("dropfiles", "active", "cities.dbf")
t = TESTUI("reportdesigner", "place", "Text", 120, 200)
t.text = "Beside the rulers"
t.width = 2400
g = TESTUI("reportdesigner", "group", 120, 200)
TESTUI("reportdesigner", "select", t)
TESTUI("snapshot", "active", "rulers.png")
d = TESTUI("compare", "rulers.png", "golden_rulers.png", 16)
? "picture", IIF(d >= 0 .AND. d <= 200, "as expected", "differs")
? "placed:", t.left, t.top, TESTUI("reportdesigner", "rect", t)
? "view:", TESTUI("reportdesigner", "view", t)
? TESTUI("reportdesigner", "rulers")
* The page's top left is at (20, 20): a placement there lands at 0, 0 of
* the page template.
p = TESTUI("reportdesigner", "place", "Text", 20, 20)
? "corner:", p.parent.className, p.left, p.top
* A click finds the text through the offset; one on the ruler above the
* page is the ruler's and leaves the selection.
TESTUI("click", "active", 300, 10)
? "ruler:", TESTUI("reportdesigner", "selected")
v = TESTUI("reportdesigner", "view", t)
TESTUI("click", "active", VAL(v) + 5, VAL(SUBSTR(v, AT(" ", v) + 1)) + 5)
? "clicked:", TESTUI("reportdesigner", "selected")
TESTUI("reportdesigner", "scroll", 30, 40)
? "scrolled:", TESTUI("reportdesigner", "view", t)
* The group pane: a click on the detail band's column goes through the strip.
? TESTUI("reportdesigner", "columns")
b = TESTUI("reportdesigner", "groupclick", 40, 200)
? "band:", b.className
