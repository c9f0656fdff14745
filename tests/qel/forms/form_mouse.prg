* A form's own mouse events on its client view, with the pointer in the
* form's metric, and the focus lost when another form becomes active.
f = NEW Form("Mouse")
f.metric = 6
f.onLeftMouseDown = {|fl, c, r| Show("ldown", fl, c, r)}
f.onLeftMouseUp = {|fl, c, r| Show("lup", fl, c, r)}
f.onLeftDblClick = {|fl, c, r| Show("ldbl", fl, c, r)}
f.onRightMouseDown = {|fl, c, r| Show("rdown", fl, c, r)}
f.onRightMouseUp = {|fl, c, r| Show("rup", fl, c, r)}
f.onMouseMove = {|fl, c, r| Show("move", fl, c, r)}
f.open()
TESTUI("click", f, 10, 5)
? "-- double click"
TESTUI("dblclick", f, 20, 6)
? "-- the same point twice"
TESTUI("move", f, 30, 7)
TESTUI("move", f, 30, 7)
? "-- right click without popupMenu"
TESTUI("rclick", f, 12, 8)
* With a popupMenu the right button opens it at the pointer, in the form
* window's client area (the view sits inside its one-pixel border), and
* fires no onRightMouseDown; the menu takes the button's release (headless
* it is answered with a cancel).
f.close()
? "-- right click with popupMenu"
f.popupMenu = NEW Popup(f)
f.open()
TESTUI("rclick", f, 12, 8)
? f.popupMenu.left, f.popupMenu.top
f.close()
* A form that handles only the double click still gets it.
g = NEW Form("Double")
g.metric = 6
g.onLeftDblClick = {|fl, c, r| Show("only ldbl", fl, c, r)}
g.open()
TESTUI("dblclick", g, 4, 3)
g.close()
* Top-level forms (open() of an open form activates it): the one that
* stops being active fires onLostFocus;
* a closing form fires it once, with its close events.
a = NEW Form("A")
a.mdi = .F.
a.onLostFocus = {; ? "A lost"}
b = NEW Form("B")
b.mdi = .F.
b.onLostFocus = {; ? "B lost"}
a.open()
b.open()
b.open()
TESTUI("pump")
? "-- activate a"
a.open()
TESTUI("pump")
? "-- close a"
a.close()
? "-- close b"
b.close()
* A disabled control takes no mouse input: a click on it is the form's.
c = NEW Form("Disabled")
c.metric = 6
c.onLeftMouseDown = {|fl, cl, r| Show("form ldown", fl, cl, r)}
c.go = NEW PushButton(c)
c.go.move(20, 10, 60, 24)
c.go.onClick = {; ? "clicked"}
c.open()
TESTUI("click", c, 30, 15)
c.go.enabled = .F.
TESTUI("click", c, 30, 15)
c.close()

PROCEDURE Show(cName, nFlags, nCol, nRow)
   ? cName, nFlags, nCol, nRow
