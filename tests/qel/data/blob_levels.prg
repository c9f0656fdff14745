* Binary and OLE fields need table level 5 or above: on a level-3 table
* (the level this folder's engine makes) the refusal names the level a
* field needs, and no table is made; a memo is made at any level.
TRY
   CREATE TABLE b3 (a CHAR(3), pic BLOB(10,2))
CATCH (Exception e)
   ? "binary", e.code, e.message
ENDTRY
TRY
   CREATE TABLE o3 (a CHAR(3), obj BLOB(10,4))
CATCH (Exception e)
   ? "OLE", e.code, e.message
ENDTRY
? FILE("b3.dbf"), FILE("o3.dbf")
CREATE TABLE m3 (a CHAR(3), notes BLOB(10,1))
USE m3
? FIELD(2)
USE
TRY
   ALTER TABLE m3 ADD pic BLOB(10,2)
CATCH (Exception e)
   ? "added", e.code, e.message
ENDTRY
USE m3
? FLDCOUNT()
