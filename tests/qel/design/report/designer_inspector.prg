* The inspector follows the report designer (command 2105): it shows the
* selected object, the report when nothing is selected, what two selected
* objects share; a value typed into a row moves the object, marks the
* design modified and draws the page again; a click on a band's column of
* the group pane shows that band and leaves the selection as it was. The
* shown inspector follows the designer that becomes active and lets go of
* one that closes.
SET DESIGN ON
CREATE REPORT
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
TESTUI("command", 2105)
TESTUI("expandall", .T.)
? "placed:", TESTUI("rowvalue", "name"), TESTUI("rowvalue", "left")
TESTUI("click", "active", 300, 30)
? "page:", TESTUI("rowvalue", "metric"), TESTUI("rowvalue", "name") == ""
u = TESTUI("reportdesigner", "place", "Text", 100, 240)
u.left = 500
TESTUI("reportdesigner", "select", t, u)
? "two:", TESTUI("rowvalue", "name") == "", TESTUI("rowvalue", "top") == "", TESTUI("rowvalue", "width")
TESTUI("reportdesigner", "select", t)
n = TESTUI("reportdesigner", "renders")
? "typed:", TESTUI("row", "left", "1000"), t.left, TESTUI("reportdesigner", "modified"), ;
   TESTUI("reportdesigner", "renders") > n
b = TESTUI("reportdesigner", "groupclick", 20, 180)
? "band:", b == t.parent, TESTUI("rowvalue", "name"), TESTUI("reportdesigner", "selected")
TESTUI("keys", "{TAB}")
? "tab:", TESTUI("rowvalue", "name"), TESTUI("reportdesigner", "selected")
* A second designer takes the inspector while it is active; closed (No to
* the save question), the first has it again; with both closed it shows
* nothing.
CREATE REPORT
u = TESTUI("reportdesigner", "place", "Text", 100, 240)
u.name = "OTHER"
TESTUI("reportdesigner", "select", u)
? "second:", TESTUI("rowvalue", "name")
TESTUI("command", 2029)
? "back:", TESTUI("rowvalue", "name")
TESTUI("command", 2029)
? "none:", TESTUI("rowvalue", "name") == ""
