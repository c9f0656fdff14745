* A method of a built-in class given an object, then a function whose
* result is a text, then the method again: the second call gave back the
* text's address as the object held from the first (a crash).
a = NEW Array(3)
? a.add(NEW Array(2))
s = REPLICATE("x", 300)
? a.add(NEW Array(2)), LEN(s)
d = NEW AssocArray()
d["k"] = NEW Array(4)
? a.scan(d["k"]), UPPER("text")
? a.fill(d, 1, 2), a[1]["k"].size, TYPE("a[2]")
* The same after a failed statement freed the text.
TRY
  x.y = SPACE(500)
CATCH (Exception e)
  ? e.code
ENDTRY
? a.add(NEW Array(6)), ALEN(a[a.size])
