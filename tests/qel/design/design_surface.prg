SET DESIGN ON
* A design window's surface: controls are selected, moved and sized with
* the mouse and the keys (the default grid is 7 by 11 pixels; the form's
* metric is pixels).
MODIFY FORM board.wfm
f = TESTUI("designed")
? "selected:", TESTUI("selected", f)
* A click selects; a quick press and release moves nothing.
TESTUI("down", f, 50, 50)
TESTUI("up", f, 50, 50)
? "click:", TESTUI("selected", f), f.ONE.left, f.ONE.top
* A band over empty ground selects the controls wholly inside it; the
* inspector is given them as one object (neither the form nor a control).
TESTUI("down", f, 20, 20)
TESTUI("move", f, 150, 120)
TESTUI("up", f, 150, 120)
? "band:", TESTUI("selected", f)
u = TESTUI("designer", f, "inspected")
? "union:", u == f, u == f.ONE, u == f.TWO
* A click on empty ground selects nothing; then the first one alone.
TESTUI("click", f, 380, 250)
? "none:", "[" + TESTUI("selected", f) + "]", TESTUI("designer", f, "inspected") == f
TESTUI("click", f, 50, 50)
? "one:", TESTUI("selected", f), TESTUI("designer", f, "inspected") == f.ONE
* Held still over 600 ms, then let go 17 right and 9 down: moved by the
* snapped delta, (42, 44) to (56, 55).
TESTUI("down", f, 42, 44)
TESTUI("advance", 650)
TESTUI("move", f, 42, 44)
TESTUI("move", f, 59, 53)
TESTUI("up", f, 59, 53)
? "moved:", f.ONE.left, f.ONE.top, f.ONE.width
* The arrow keys move by a cell; with Shift they widen; Home goes to the origin.
TESTUI("keys", "{RIGHT}")
? "right:", f.ONE.left
TESTUI("keys", "{SHIFT-RIGHT}")
? "wider:", f.ONE.left, f.ONE.width
TESTUI("keys", "{HOME}")
? "home:", f.ONE.left, f.ONE.top
* Ctrl-drag on the Container bands inside it: only its children.
TESTUI("hold", "CTRL", .T.)
TESTUI("down", f, 215, 115)
TESTUI("move", f, 320, 210)
TESTUI("up", f, 320, 210)
TESTUI("hold", "CTRL", .F.)
? "inside:", TESTUI("selected", f)
* Shift-click adds a control and takes it out again.
TESTUI("click", f, 230, 50)
TESTUI("hold", "SHIFT", .T.)
TESTUI("click", f, 50, 95)
? "shift:", TESTUI("selected", f)
TESTUI("click", f, 50, 95)
TESTUI("hold", "SHIFT", .F.)
? "again:", TESTUI("selected", f)
* PageDown and PageUp turn the form's page.
TESTUI("keys", "{PGDN}{PGDN}")
? "page:", f.pageNo
TESTUI("keys", "{PGUP}{PGUP}{PGUP}")
? "page:", f.pageNo
* Copied as source: the header line, then each control under the same
* temporary name; run on another form, the text makes the two controls.
t = TESTUI("copysource", f.TWO, f.THREE)
? "header:", LEFT(t, 19) == "PARAMETER FormObj" + CHR(13) + CHR(10)
c = "l0 = new ENTRYFIELD(FormObj)" + CHR(13) + CHR(10) + "with (l0)"
? "controls:", AT(c, t) == 20, AT(c, t, 2) > 0, AT(c, t, 3) == 0, AT("THIS.", UPPER(t)) == 0
g = NEW Form()
g.metric = 6
TESTUI("runsource", t, g)
? "copies:", g.ENTRYFIELD1.left, g.ENTRYFIELD1.top, g.ENTRYFIELD2.left, g.ENTRYFIELD2.width
* Saved, the moved control keeps its new place.
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO board.wfm ADDITIVE
h = NEW BoardForm()
? "saved:", h.ONE.left, h.ONE.top, h.THREE.left
