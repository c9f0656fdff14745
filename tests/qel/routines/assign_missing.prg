* := assigns only to an existing variable; = creates one.
y = 1
y := 2
? y
x := 5
? "not reached"
