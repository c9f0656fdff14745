* A transparent check box or radio button shows the form under it where
* it draws nothing, not a blank of its own.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
c = NEW CheckBox(f, "see")
c.move(10, 10, 120, 24)
c.transparent = .T.
r = NEW RadioButton(f, "through")
r.move(10, 50, 120, 24)
r.transparent = .T.
f.open()
done = TESTUI("pump")
? TESTUI("pixel", c, 110, 12), TESTUI("pixel", r, 110, 12)
f.close()
