* A form's colorNormal paints its background, also when it changes while the
* form is open.
f = NEW Form("C")
f.metric = 6
f.colorNormal = "WindowText/Red"
f.move(0, 0, 200, 120)
f.open()
TESTUI("pump")
? TESTUI("pixel", f, 50, 50)
f.colorNormal = "WindowText/Blue"
TESTUI("pump")
? TESTUI("pixel", f, 50, 50)
f.close()
