* The program loads the bitmap push-button library from its own folder at
* start-up: push buttons are windows of its class; check boxes and radio
* buttons stay standard buttons.
f = NEW Form()
p = NEW PushButton(f, "p")
c = NEW CheckBox(f, "c")
c.top = 3
r = NEW RadioButton(f, "r")
r.top = 5
f.open()
? TESTUI("class", p), TESTUI("class", c), TESTUI("class", r)
f.close()
