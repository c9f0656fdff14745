* Command text compiled at run time and macro operands.
a = 0
b = 0
c = "a = 1; b = 2"
&c
? a, b
y = 5
x = "y"
? &x
l = "a, b"
? &l
? f()
x = "1 + 2"
? &x
* A name that fails as a name runs its statement again from the text.
DECLARE arr[3]
n = "arr[2]"
&n = 7
? arr[2]
n = "v"
&n = 3
STORE 4 TO &n
? v
cond = "v > 3"
IF &cond
  ? "yes"
ENDIF
DO WHILE &cond
  v = v - 1
ENDDO
? v
u = "zzz"
? "&u. &undefined."
* Errors: a text too long, a block statement, words left over, no variable.
c = REPLICATE("x", 5000)
DO try WITH c
DO try WITH "FOR i = 1 TO 2"
DO try WITH "? 1 2"
DO try WITH "? zz"
TRY
  ? &nothere
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? "end"

PROCEDURE try
  PARAMETERS t
  TRY
    &t
  CATCH (Exception e)
    ? e.code, e.message
  ENDTRY
RETURN

FUNCTION f
  c = "RETURN 7"
  &c
RETURN 1
