* Arguments by reference and by value, PARAMETERS with fewer or more
* arguments than names, and 255 arguments (the most a call takes).
x = 5
DO inc WITH x
? x
DO inc WITH (x)
? x
y = 10
? bump(y), y
? bump((y)), y
DO three WITH 1
DO two WITH 1, 2, 3
k = 1
? count255(k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k,k)

PROCEDURE inc
PARAMETERS p
p = p + 1

FUNCTION bump(v)
v = v + 1
RETURN v

PROCEDURE three
PARAMETERS a, b, c
? a, IIF(b, "b set", "b false"), IIF(c, "c set", "c false")

PROCEDURE two
PARAMETERS a, b
? a + b

FUNCTION count255
PARAMETERS a1
RETURN a1 + PCOUNT()
