* CD and SET DIRECTORY move where tables are found, as they move where
* other files are: a table of a folder opens by its name after CD there,
* and the first folder's table again after SET DIRECTORY back.
CREATE TABLE outer1 (a CHAR(5))
CREATE TABLE sub/inner1 (b CHAR(5))
CD sub
USE inner1
? ALIAS(), FIELD(1)
USE
TRY
   USE outer1
CATCH (Exception e)
   ? e.code
ENDTRY
SET DIRECTORY TO ..
USE outer1
? ALIAS(), FIELD(1)
USE
