PROCEDURE ownproc
* A file that begins with a PROCEDURE of its own name runs that procedure.
PARAMETERS a
? "in ownproc", PCOUNT()
DO helper WITH 7

PROCEDURE helper(v)
? "helper", v
