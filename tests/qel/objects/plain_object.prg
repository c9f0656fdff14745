* Plain objects: members come into being when first assigned; names fold case.
o = new Object()
o.a = 5
? o.a
o.b = "x"
? o.b
o.A = o.a + 1
? o.a
o.child = new Object()
o.child.v = .T.
? o.child.v
p = o
p.b = p.b + "y"
? o.b
? Refcount(o)
o[5] = "five"
o[-1] = 2
? o[5], o[-1]
? setz(o)
? o.z
p = .F.
? Refcount(o)

FUNCTION setz(obj)
  obj.z = 42
  RETURN obj.z * 2
