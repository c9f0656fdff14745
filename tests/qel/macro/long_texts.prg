* Texts with more tokens than their compile holds: a macro operand reruns
* its statement from the text, a longer command text is refused with 55;
* neither runs with its tail cut off.
i = 1
s = "0"
FOR k = 1 TO 130
  s = s + "+i"
NEXT
? &s, TYPE(s)
cmd = "x = 0"
FOR k = 1 TO 400
  cmd = cmd + "+i"
NEXT
x = -1
TRY
  &cmd
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? x
* A name list given as text.
names = "v1"
FOR k = 2 TO 200
  names = names + ",v" + LTRIM(STR(k))
NEXT
TRY
  STORE 7 TO &names
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? TYPE("v125"), TYPE("v200")
