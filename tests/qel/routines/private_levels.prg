* PRIVATE saves of one name in nested routines, restored level by level;
* PUBLIC taking over saves without a value; CLEAR MEMORY inside a routine.
x = "main"
DO one
? "back in main:", x
DO takeover
? "after takeover:", TYPE("y"), y
DO cleared
? "after cleared:", TYPE("x"), TYPE("z")

PROCEDURE one
PRIVATE x
x = "one"
PRIVATE x
? "one:", x
DO two
? "one again:", x
RETURN

PROCEDURE two
PRIVATE x
x = "two"
DO three WITH "three"
? "two again:", x
RETURN

PROCEDURE three
PARAMETERS x
? "three:", x
PRIVATE x
? "three after PRIVATE:", x
RETURN

PROCEDURE takeover
PRIVATE y
DO inner
? "takeover:", y
RETURN

PROCEDURE inner
PRIVATE y
PUBLIC y
y = "public"
RETURN

PROCEDURE cleared
PRIVATE z
z = 1
CLEAR MEMORY
PRIVATE z
z = 2
DO deeper
? "cleared:", z
RETURN

PROCEDURE deeper
PRIVATE z
z = 3
? "deeper:", z
RETURN
