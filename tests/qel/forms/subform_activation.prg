* Which subform draws its caption active: the one the user last clicked or
* moved the focus into. Clicking a control inside a subform draws that
* subform's caption active and the sibling's that was active inactive; the
* focus stays on the clicked control. With C inside A inside the form,
* activating C draws C's and A's captions active (A the form's active
* subform). A subform without a text is captioned "SubForm". The parent's
* scroll range covers the subforms beside each other.
f = NEW Form("Host")
f.metric = 6
f.move(0, 0, 500, 260)
f.scrollBar = 2
a = NEW SubForm(f, "a")
a.text = "A"
b = NEW SubForm(f)
ea = NEW EntryField(a, "ea")
eb = NEW EntryField(b, "eb")
f.open()
a.metric = 6
b.metric = 6
a.move(0, 0, 200, 160)
b.move(210, 0, 200, 160)
a.open()
b.open()
TESTUI("pump")
? TESTUI("text", a), TESTUI("text", b)
TESTUI("click", ea)
? "a", TESTUI("active", a), TESTUI("active", b), TESTUI("focus") == ea
TESTUI("click", eb)
? "b", TESTUI("active", a), TESTUI("active", b), TESTUI("focus") == eb
* nested: c inside a
c = NEW SubForm(a, "c")
c.text = "C"
ec = NEW EntryField(c, "ec")
c.metric = 6
c.open()
c.move(0, 30, 150, 100)
TESTUI("pump")
TESTUI("click", ec)
? "c", TESTUI("active", c), TESTUI("active", a), TESTUI("active", b), TESTUI("focus") == ec
* a subform moved past the parent's right edge widens its scroll range
b.left = 600
TESTUI("pump")
? "scroll", f.scrollHOffset, TESTUI("shown", b)
f.scroll(400, 0)
? f.scrollHOffset > 0
c.release()
TESTUI("click", ea)
? "released", TESTUI("active", a)
f.close()
