? twice(21)
FUNCTION twice(n)
RETURN n * 2
x = 1
CLASS Foo
ENDCLASS
? "never"
FUNCTION len(s)
? "never either"
RETURN 0
PROCEDURE last
