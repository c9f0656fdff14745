* OPEN DATABASE opens a database by its name in the current session: its
* tables are then reached by the prefix, a second open of the name gives
* 232, and more than 16 options give 192; CLOSE DATABASES closes it (and
* the work areas of its tables) and a later OPEN DATABASE opens it again.
OPEN DATABASE mydata LOGIN "nobody/none" WITH "a:1", "b:2"
USE :mydata:people
? ALIAS(), RECCOUNT(), name
USE
TRY
   OPEN DATA MYDATA AUTOEXTERN
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
CLOSE DATABASES mydata
TRY
   OPEN DATABASE mydata WITH "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17"
CATCH (Exception e)
   ? e.code
ENDTRY
OPEN DATABASE mydata WITH "x:y" LOGIN "a/b"
USE :mydata:people
? RECCOUNT()
SELECT 2
USE :other:second
SELECT 2
* Its tables' work areas close with it; the others stay.
CLOSE DATABASES mydata
? "[" + ALIAS() + "]", "[" + ALIAS(1) + "]", "[" + ALIAS(2) + "]"
CLOSE TABLES
* A database a table prefix opened is one of the session's too.
USE :other:people
USE
CLOSE DATABASES other
USE :other:people
? ALIAS(), RECCOUNT()
