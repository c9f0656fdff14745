* PRIVATE hides a variable for the routine and brings it back; PUBLIC
* outlives its routine; LOCAL names belong to their routine; STATIC keeps
* its value and initialises once; RELEASE ALL LIKE ... EXCEPT in a routine
* and in the main program, where the released variable is gone for good.
x = "outer"
? hide()
? x
DO makepub
? pub
? one(), two()
? counter(), counter(), counter()
a1 = 1
ab1 = 2
DO release
? ab1
? a1
RELEASE ALL LIKE A* EXCEPT AB*
? ab1
? a1
? "not reached"

FUNCTION hide
PRIVATE x
x = "inner"
? x
RETURN "hidden"

PROCEDURE makepub
PUBLIC pub
pub = "public"

FUNCTION one
LOCAL v
v = 1
RETURN v

FUNCTION two
LOCAL v
v = 2
RETURN v * 10 + one()

FUNCTION counter
STATIC s = 0
s = s + 1
RETURN s

PROCEDURE release
PRIVATE a1, ab1
a1 = 10
ab1 = 20
RELEASE ALL LIKE A* EXCEPT AB*
? ab1
