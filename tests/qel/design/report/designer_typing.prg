* Texts typed in place and entries dragged from the report palette. A
* second click on the selected text (no move) opens its editor with all
* its text selected; what is typed replaces it and, when the editor closes
* (2327 again, a click elsewhere), becomes the text: the design is
* modified and the page drawn again; an editor closed unchanged modifies
* nothing. A palette entry's drag token dropped on the view places its
* class there; a stale token places nothing.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT typed
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Old words"
TESTUI("command", 2018)
TESTUI("reportdesigner", "refresh")
v = TESTUI("reportdesigner", "view", t)
x = VAL(v) + 8
y = VAL(SUBSTR(v, AT(" ", v) + 1)) + 6
TESTUI("click", "active", 300, 30)
TESTUI("click", "active", x, y)
? "first click:", TESTUI("reportdesigner", "editing") == "", TESTUI("reportdesigner", "selected")
TESTUI("click", "active", x, y)
? "second click:", TESTUI("reportdesigner", "editing")
TESTUI("command", 2327)
? "closed unchanged:", TESTUI("reportdesigner", "editing") == "", TESTUI("reportdesigner", "modified")
TESTUI("command", 2327)
TESTUI("keys", "New words")
n = TESTUI("reportdesigner", "renders")
TESTUI("click", "active", 300, 30)
? "typed:", t.text, TESTUI("reportdesigner", "modified"), TESTUI("reportdesigner", "renders") > n, ;
   TESTUI("reportdesigner", "editing") == ""
* Palette drags: the token of the Line entry, a stale one.
k = TESTUI("reportdesigner", "token", "Line")
? "token:", k > 0
? "dropped:", TESTUI("reportdesigner", "droptoken", k, 100, 260), TESTUI("reportdesigner", "selected")
? "stale:", TESTUI("reportdesigner", "droptoken", k + 65536, 100, 300), TESTUI("reportdesigner", "selected")
TESTUI("command", 2020)
SET PROCEDURE TO typed.rep ADDITIVE
q = NEW typedReport()
? "saved:", q.StreamSource1.detailBand.TEXT1.text, TYPE("q.StreamSource1.detailBand.LINE1")
q.release()
