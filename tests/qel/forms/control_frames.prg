* Controls draw the frames of their border style in their non-client area
* through the common window procedure: a Container's drop shadow (style 6)
* and a CheckBox's single line (style 4) beside a Container's default,
* and a new style takes effect at once. Points are the controls' client
* points, so the frame lies at -1.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
k = NEW Container(f, "k")
k.move(10, 10, 64, 32)
k.borderStyle = 6
c = NEW CheckBox(f, "c")
c.move(100, 10, 80, 24)
c.borderStyle = 4
p = NEW Container(f, "plain")
p.move(10, 100, 64, 32)
f.open()
done = TESTUI("pump")
? "shadow", TESTUI("pixel", k, 60, 20), TESTUI("pixel", k, 60, 1), TESTUI("pixel", k, -1, 10), TESTUI("pixel", k, 0, 10)
? "single", TESTUI("pixel", c, -1, 5)
? "default", TESTUI("pixel", p, -1, 10)
k.borderStyle = 5
done = TESTUI("pump")
? "double", TESTUI("pixel", k, -5, 10), TESTUI("pixel", k, 0, 10)
f.close()
