* SET KEY keeps a key's routine in the ON KEY table, by key code or by key
* label; a letter's code answers either case; SET KEY ... TO removes it.
SET KEY -1 TO onf2
SET KEY "F3" TO onf3
SET KEY 65 TO ona
? "[" + SET("ON KEY LABEL F2") + "]", "[" + SET("ON KEY LABEL F3") + "]", "[" + SET("ON KEY LABEL a") + "]"
* The same key again replaces its routine.
SET KEY "f2" TO other
? "[" + SET("ON KEY LABEL F2") + "]"
SET KEY -1 TO
SET KEY "F3" TO
? "[" + SET("ON KEY LABEL F2") + "]", "[" + SET("ON KEY LABEL F3") + "]", "[" + SET("ON KEY LABEL A") + "]"
* ON KEY without a label clears the table, SET KEY entries too.
ON KEY
? "[" + SET("ON KEY LABEL A") + "]"
TRY
  SET KEY "NOSUCHKEY" TO x
CATCH (Exception e)
  ? e.code
ENDTRY
