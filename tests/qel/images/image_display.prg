* An enabled Image that is the current control of a running form shows the
* focus mark: every other pixel in the highlight colour; one not enabled
* never takes the focus. A new Image is 12 by 4 character units.
f = NEW Form()
f.metric = 6
f.colorNormal = "black/white"
f.move(0, 0, 400, 300)
e = NEW Image(f, "current")
e.borderStyle = 3
e.enabled = .T.
e.left = 10
e.top = 10
d = NEW Image(f, "never")
d.borderStyle = 3
d.left = 150
d.top = 10
f.open()
done = TESTUI("pump")
done = TESTUI("click", d)
? "not enabled takes no focus:", TESTUI("focus") <> d
done = TESTUI("click", e)
? "enabled takes it:", TESTUI("focus") == e
? Px(e, 0, 0), Px(e, 1, 0), Px(e, 0, 1), Px(e, 1, 1)
? Px(d, 0, 0), Px(d, 1, 0)
f.close()

FUNCTION Px(o, nX, nY)
RETURN TESTUI("pixel", o, nX, nY)
