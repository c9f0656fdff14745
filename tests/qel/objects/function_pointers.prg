* A function pointer shows the routine it names, a plain routine's as a
* method's; it calls the routine through a variable or a property.
f = Twice
? f, TYPE("f"), f(4)
q = NEW Holder()
g = q.get
? g
q.fp = Twice
? q.fp, q.fp(5)

FUNCTION Twice(n)
RETURN n * 2

CLASS Holder
  this.x = 7
FUNCTION get
  RETURN this.x
ENDCLASS
