* A table name that holds a wildcard names no table to make: CREATE TABLE
* refuses it as a bad file name, from a program and from a database's
* executeSQL, and writes no file.
TRY
   CREATE TABLE "g*h" (a CHAR(5))
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   CREATE TABLE "c?d.dbf" (a CHAR(5))
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
d = _app.databases[1]
TRY
   d.executeSQL('CREATE TABLE "e*f" (a CHAR(5))')
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
DECLARE found[1]
? ADIR(found, "*.dbf")
CREATE TABLE "gh" (a CHAR(5))
? ADIR(found, "*.dbf"), found[1, 1]
