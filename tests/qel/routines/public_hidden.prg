* PUBLIC of a name that PRIVATE hid while it had a value is error 190.
x = 1
DO p
? "not reached"

PROCEDURE p
PRIVATE x
x = 2
PUBLIC x
