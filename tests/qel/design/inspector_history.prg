* The inspector's history: back and forward through what was inspected,
* a new object after going back drops the forward part, twice in a row is
* one entry, released objects leave it; the tips name the target; extra
* inspectors from inspect(), a hidden one reused.
f = NEW Form()
f.A = NEW EntryField(f)
f.B = NEW EntryField(f)
f.C = NEW EntryField(f)
f.D = NEW EntryField(f)
f.A.name = "A"
f.B.name = "B"
f.C.name = "C"
f.D.name = "D"
? TESTUI("inspector", f.A), TESTUI("inspector", f.B), TESTUI("inspector", f.C)
? TESTUI("history")
? TESTUI("historytip", 4914)
? TESTUI("historytip", 4915)
? TESTUI("back"), TESTUI("history")
? TESTUI("historytip", 4915)
? TESTUI("inspector", f.D), TESTUI("history")
? TESTUI("inspector", f.D, .T.), TESTUI("history")
? TESTUI("back"), TESTUI("historytip", 4915)
f.B.release()
? TESTUI("history")
* Extra inspectors.
? TESTUI("inspectors")
? inspect(f.A), TESTUI("inspectors"), TESTUI("inspectorcaption"), TESTUI("expandall", .T.) > 10
? TESTUI("rowfacts", "value"), TESTUI("rowflags", "onChange")
? inspect(f.C), TESTUI("inspectors")
? TESTUI("hideinspector")
? inspect(f.D), TESTUI("inspectors")
