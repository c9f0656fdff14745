* Member access on a value that is no object.
x = 5
? x
? x.a
