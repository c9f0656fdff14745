* The template builder from the inspector: an entry field's function and
* picture open as one template; OK stores the edited text into picture and
* empties function; without functions the picture opens alone.
f = NEW Form()
f.EF = NEW EntryField(f)
f.EF.function = "!"
f.EF.picture = "XXX"
f.SB = NEW SpinBox(f)
f.SB.picture = "999"
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.EF
? TESTUI("expandall", .T.)
? TESTUI("builder", "picture"), "[" + f.EF.picture + "]", "[" + f.EF.function + "]"
d.selection = f.SB
? TESTUI("expandall", .T.)
? TESTUI("builder", "picture"), "[" + f.SB.picture + "]"
? TESTUI("builder", "picture"), "[" + f.SB.picture + "]"
d.inspector = .F.
