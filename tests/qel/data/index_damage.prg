* A production index cut short: USE refuses with error 337 naming the index,
* and the table is left as it was (the check compares its bytes).
TRY
   USE people
CATCH (Exception e)
   ? e.code, LOWER(e.message)
ENDTRY
? ALIAS()
