* A short tour of what runs today: routines, loops, arrays, objects,
* code blocks, exceptions and classes.
? "Squares:"
FOR i = 1 TO 5
   ?? square(i)
NEXT

n = 0
DO WHILE n < 3
   n = n + 1
ENDDO
? "Counted to", n

a = {3, 1, 2}
? "Second element:", a[2]

o = NEW Object()
o.name = "VORN"
? "Object member:", o.name

double = {|x| x * 2}
? "Code block:", double(21)

TRY
   ? nosuchvariable
CATCH (Exception e)
   ? "Caught error", e.code
ENDTRY

c = NEW Circle(2)
? "Class method:", c.area(), c.describe()

FUNCTION square(x)
RETURN x * x

CLASS Shape(kind)
   this.kind = kind
FUNCTION describe
   RETURN "a " + this.kind
ENDCLASS

CLASS Circle(r) OF Shape("circle")
   this.r = r
FUNCTION area
   RETURN 3 * this.r * this.r
ENDCLASS
