* TESTUI("snapshot") right after open() pictures the form as painted (the
* paint it owes is dispatched first: the same picture as after a pump), and
* the main frame (_app.frameWin) can be pictured too.
f = NEW Form("Shot")
f.colorNormal = "R/R"
f.move(0, 0, 30, 8)
t = NEW Text(f, "words")
t.text = "Painted"
f.open()
? TESTUI("snapshot", f, "first.png")
x = TESTUI("pump")
? TESTUI("snapshot", f, "second.png")
? TESTUI("compare", "first.png", "second.png")
? TESTUI("snapshot", _app.frameWin, "frame.png"), FILE("frame.png")
f.close()
