* SET DATABASE TO name makes table names and SQL statements without a
* database reach that database; SET DATABASE TO goes back to the session's
* own; a name the session has not opened gives 241, and closing the
* current database hands the names back too.
CREATE TABLE people (name CHAR(10))
USE people
APPEND BLANK
REPLACE name WITH "local"
USE
TRY
   SET DATABASE TO mydata
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
OPEN DATABASE mydata
SET DATABASE TO mydata
USE people
? RECCOUNT(), name
USE
SELECT COUNT(*) AS n FROM people
? n
USE
SET DATABASE TO
USE people
? RECCOUNT(), name
USE
SET DATABASE TO mydata
CLOSE DATABASES mydata
USE people
? name
USE
