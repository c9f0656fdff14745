* A class's constructor code, its methods, THIS, and calls of a method by
* its bare name inside the class; every object has its own members.
o = NEW Foo()
? o.get()
o.a = 10
? o.get()
p = NEW Foo()
? p.get(), o.get()
c = NEW Counter(5)
c.add(2)
c.add(3)
? c.n, c.twice()
e = NEW Empty()
? TYPE("e"), TYPE("e.x")

CLASS Foo
   this.a = 1
FUNCTION get
   RETURN this.a + 1
ENDCLASS

CLASS Counter(start) OF Object
   this.n = start
PROCEDURE add(k)
   this.n = this.n + k
FUNCTION twice
   RETURN this.value() * 2
FUNCTION value
   RETURN this.n
ENDCLASS

CLASS Empty
ENDCLASS
