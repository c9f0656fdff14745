* TRY without CATCH or FINALLY does not compile.
? "start"
TRY
   ? 1
ENDTRY
