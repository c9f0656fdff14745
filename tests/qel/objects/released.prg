* After Release the object still exists but refuses every member operation.
o = new Object()
o.a = 1
p = o
? Release(p)
o.a = 2
