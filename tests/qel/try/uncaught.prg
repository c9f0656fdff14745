* A run-time error that no CATCH takes becomes error 22.
TRY
   ? nosuch
CATCH (Other o)
   ? "no"
ENDTRY
? "not reached"
