* Binary and OLE fields need table level 5 or above: SQL's CREATE TABLE
* and ALTER TABLE ADD in a folder whose engine makes level-3 tables make the
* table at the level its fields need (the engine itself refuses such a field
* on a lower level, naming the level); a memo is made at any level.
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
USE
* The version byte of each table: 0x8B is a level-5 table with its memo
* file, 0x83 a level-3 one (m3 was made so, and went up with its ALTER).
?
names = {"b3.dbf", "o3.dbf", "m3.dbf"}
FOR i = 1 TO 3
   h = FOPEN(names[i])
   ?? LTRIM(STR(ASC(FREAD(h, 1)))) + " "
   FCLOSE(h)
NEXT
