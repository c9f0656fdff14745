* A palette entry dragged over the report design: over an object a grey
* line drawn exclusive-or marks the object's left edge and the drag may
* drop; a data object may drop anywhere and draws nothing; off every object
* or with a stale token it may not; leaving or dropping takes the line away.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT drag
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.width = 3000
TESTUI("reportdesigner", "refresh")
tok = TESTUI("reportdesigner", "token", "Text")
v = TESTUI("reportdesigner", "view", t)
x = VAL(v) + 2
y = VAL(SUBSTR(v, AT(" ", v) + 1)) + 4
before = TESTUI("pixel", "active", VAL(v) + 1, y)
? "over the text:", TESTUI("reportdesigner", "dragover", tok, x + 20, y)
? TESTUI("reportdesigner", "feedback") == v, before, TESTUI("pixel", "active", VAL(v) + 1, y)
* Moving over the same object draws nothing new; leaving takes it away.
? TESTUI("reportdesigner", "dragover", tok, x + 40, y), TESTUI("reportdesigner", "feedback") == v
TESTUI("reportdesigner", "dragover", 0, x, y)
? "left:", TESTUI("reportdesigner", "feedback") == "", TESTUI("pixel", "active", VAL(v) + 1, y)
q = TESTUI("reportdesigner", "token", "Query")
? "query:", TESTUI("reportdesigner", "dragover", q, x, y), TESTUI("reportdesigner", "feedback") == ""
m = TESTUI("reportdesigner", "token", "DataModRef")
? "datamodref:", TESTUI("reportdesigner", "dragover", m, x, y), TESTUI("reportdesigner", "feedback") == ""
* On the page outside the frame: the page template's edge.
r = TESTUI("reportdesigner", "report")
? "page:", TESTUI("reportdesigner", "dragover", tok, 100, 100), TESTUI("reportdesigner", "feedback") == TESTUI("reportdesigner", "view", r.PageTemplate1)
* Off the page nothing takes it.
? "off:", TESTUI("reportdesigner", "dragover", tok, 5000, 5000), TESTUI("reportdesigner", "feedback") == ""
* A drop takes the line away and places the object.
TESTUI("reportdesigner", "dragover", tok, x + 20, y)
? "drop:", TESTUI("reportdesigner", "droptoken", tok, x + 20, y), TESTUI("reportdesigner", "feedback") == ""
