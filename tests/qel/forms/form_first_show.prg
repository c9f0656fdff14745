* An MDI form is made where it stands and under its own caption: nothing
* is drawn at the default place of a new MDI child, with the frame's
* caption, before the form moves to its place. Read before any paint runs,
* the work area left of the form, below the output window's caption, is
* still the output window's white.
f = NEW Form()
f.text = "MyForm"
f.open()
? TESTUI("pixel", f, -300, 30)
