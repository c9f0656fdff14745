USE people
? name, age, city
REPLACE note WITH "changed"
TRY
   REPLACE city WITH "LIMA"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? note, city
USE
