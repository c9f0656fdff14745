* LOOP and EXIT inside WITH blocks of the loop end those WITHs: a long loop
* no longer fills the value stack, the object is not held after the loop,
* and a WITH around the loop stays the WITH object.
o = NEW Object()
o.x = 1
FOR i = 1 TO 100000
  WITH (o)
    IF x = 1
      LOOP
    ENDIF
  ENDWITH
NEXT
? "passes", i - 1, Refcount(o)
p = NEW Object()
p.x = 2
DO WHILE .T.
  WITH (o)
    WITH (p)
      EXIT
    ENDWITH
  ENDWITH
ENDDO
? "exit", Refcount(o), Refcount(p)
x = "variable"
WITH (p)
  FOR i = 1 TO 3
    WITH (o)
      IF i < 3
        LOOP
      ENDIF
      ? "inner", x
    ENDWITH
  NEXT
  ? "outer", x
  DO WHILE .T.
    FOR j = 1 TO 2
      WITH (o)
        EXIT
      ENDWITH
    NEXT
    ? "still", x
    EXIT
  ENDDO
ENDWITH
? x, Refcount(o), Refcount(p)
