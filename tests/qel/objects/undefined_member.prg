* Reading a member the object does not have.
o = new Object()
o.here = 1
? o.here
? o.missing
? "not reached"
