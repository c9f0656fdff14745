* Reading an index the object does not have.
o = new Object()
o[1] = "one"
? o[1]
? o[2]
