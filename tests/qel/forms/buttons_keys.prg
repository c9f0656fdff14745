* The arrow keys move within a run of buttons (radio buttons and the check
* box after them), round from the last to the first, selecting the radio
* buttons they reach; a run of one button leaves it for the next control.
* A speed-bar button clicks when the mouse is let go over it and leaves
* the focus where it was. A member whose when refuses is passed over.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 240)
a = NEW RadioButton(f, "a")
b = NEW RadioButton(f, "b")
c = NEW RadioButton(f, "c")
a.move(0, 0)
b.move(0, 30)
c.move(0, 60)
e = NEW CheckBox(f, "e")
e.move(0, 90)
gap = NEW Container(f, "gap")
gap.move(200, 100, 40, 20)
lone = NEW RadioButton(f, "lone")
lone.move(0, 120)
last = NEW Container(f, "last")
last.move(200, 150, 40, 20)
s = NEW PushButton(f, "speed")
s.move(150, 0)
s.speedBar = .T.
s.onClick = {; ? "speed clicked"}
f.open()
a.setFocus()
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name, a.value, b.value
done = TESTUI("keys", "{DOWN}")
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name, a.value, c.value
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name, a.value, c.value
lone.setFocus()
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name
done = TESTUI("click", s)
? TESTUI("focus").name, s.speedBar
* A member whose when refuses is passed over.
b.when = {|| .F.}
a.setFocus()
done = TESTUI("keys", "{DOWN}")
? TESTUI("focus").name, a.value, b.value, c.value
f.close()
* The space bar is pressed and let go as on a display: a focused button
* clicks, a check box changes.
g = NEW Form()
go = NEW PushButton(g, "go")
go.onClick = {; ? "go clicked"}
box = NEW CheckBox(g, "box")
box.top = 3
g.open()
go.setFocus()
TESTUI("keys", " ")
box.setFocus()
TESTUI("keys", " ")
? box.value
g.close()
