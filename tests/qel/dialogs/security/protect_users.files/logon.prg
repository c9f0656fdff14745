USE people
? name, age, city
TRY
   REPLACE city WITH "PARIS"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
LOGOUT
USE people
? name, age, city
REPLACE city WITH "PARIS"
? city
USE
