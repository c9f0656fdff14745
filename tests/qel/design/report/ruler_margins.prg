* The rulers' margin markers drag the first page template's margins (the
* report's metric is twips, 15 a pixel here; the page starts 20 pixels
* right of and below the view's corner, where the rulers end).
SET DESIGN ON
CREATE REPORT
r = TESTUI("reportdesigner", "report")
p = r.firstPageTemplate
? "margins:", p.marginLeft, p.marginTop, p.marginRight, p.marginBottom
x = 20 + INT(p.marginLeft / 15)
y = 20 + INT(p.marginTop / 15)
* The left marker 48 pixels right, the top marker 24 down.
TESTUI("drag", "active", x, 10, x + 48, 10)
? "left:", p.marginLeft, p.marginRight, TESTUI("reportdesigner", "modified")
TESTUI("drag", "active", 10, y, 10, y + 24)
? "top:", p.marginTop, p.marginBottom
* To a negative place: refused. Released where pressed: nothing changes.
TESTUI("drag", "active", x + 48, 10, x - 500, 10)
TESTUI("drag", "active", x + 48, 10, x + 48, 10)
? "kept:", p.marginLeft
* A press away from the markers drags nothing.
TESTUI("drag", "active", x + 200, 10, x + 260, 10)
? "away:", p.marginLeft, p.marginRight
