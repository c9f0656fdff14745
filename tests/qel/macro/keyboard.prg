* The type-ahead queue: KEYBOARD with key names in braces, NEXTKEY, CLEAR
* TYPEAHEAD; without a terminal WAIT answers a blank at once.
KEYBOARD "ab{ENTER}c"
? NEXTKEY(1), NEXTKEY(2), NEXTKEY(3), NEXTKEY(4), NEXTKEY(5)
CLEAR TYPEAHEAD
? NEXTKEY()
* Groups that name no key are typed as they are, braces included.
KEYBOARD "{nokey}"
? NEXTKEY(1), NEXTKEY(2), NEXTKEY(7)
CLEAR TYPEAHEAD
KEYBOARD "{12a}"
? NEXTKEY(1), NEXTKEY(4), NEXTKEY(5)
CLEAR TYPEAHEAD
KEYBOARD "{-1}{27}{CTRL-L}{F2}{f1}{LEFTARROW}{ALT-A}{}{x"
? NEXTKEY(1), NEXTKEY(2), NEXTKEY(3), NEXTKEY(4), NEXTKEY(5)
? NEXTKEY(6), NEXTKEY(7), NEXTKEY(8), NEXTKEY(9), NEXTKEY(10)
? NEXTKEY(11), NEXTKEY(12)
KEYBOARD "ab"
KEYBOARD "x" CLEAR
? NEXTKEY(1), NEXTKEY(2)
CLEAR KEY
? NEXTKEY(0)
WAIT "" TO v
? "[" + v + "]"
* SLEEP: out of range values are refused; a time already past returns.
FOR i = 1 TO 4
  TRY
    DO CASE
    CASE i = 1
      SLEEP 65001
    CASE i = 2
      SLEEP -1
    CASE i = 3
      SLEEP 0.0005
    CASE i = 4
      SLEEP UNTIL "25:99"
    ENDCASE
  CATCH (Exception e)
    ? i, e.code
  ENDTRY
NEXT
SLEEP UNTIL "00:00:00"
SLEEP 0.01
? "slept"
