* Arguments whose parameters the server declares by reference: a memory
* variable passed by name takes back what the server left in it (converted
* to the parameter's type on the way in); an expression, a value in
* parentheses and a field go as copies.
o = NEW OleAutoClient("Vorn.TestAuto")
n = 21
o.Twice(n, 2)
? n
s = "hi"
o.Shout(s, 3)
? s
x = 1.75
o.Twice(x, 3)
? x
t = "4"
o.Twice(t, 5)
? t, TYPE("t")
k = 5
o.Twice((k), 2)
o.Twice(k + 0, 2)
? k
LOCAL l
l = "a"
o.Shout(l, 1)
? l
* A parameter by value leaves the variable alone.
m = 3
? o.Add(m, 1), m
CREATE TABLE refs (name CHAR(10))
USE refs
APPEND BLANK
REPLACE name WITH "f"
o.Shout(name, 2)
? name
USE
DROP TABLE refs
