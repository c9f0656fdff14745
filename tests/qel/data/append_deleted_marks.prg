* APPEND FROM a DBF takes its deleted records along still marked, with and
* without FOR and whatever SET DELETED says; a .db target keeps no marks.
SET EXCLUSIVE ON
CREATE TABLE "src.dbf" (id INT, name CHAR(5))
USE src
FOR i = 1 TO 5
  APPEND BLANK
  REPLACE id WITH i, name WITH "n" + LTRIM(STR(i))
NEXT
GO 2
DELETE
GO 4
DELETE
USE
CREATE TABLE "dst.dbf" (id INT, name CHAR(5))
CREATE TABLE "dst.db" (id INT, name CHAR(5))
USE dst
APPEND FROM src
LIST
APPEND FROM src FOR id > 3
SET DELETED ON
APPEND FROM src FOR id < 3
SET DELETED OFF
LIST
USE dst.db
APPEND FROM src
LIST
* A shared target under a unique order (records refused for their key are
* set aside), in a transaction rolled back and then committed; REINDEX. The
* tags hold the marked records too.
CREATE TABLE "tagged.dbf" (id INT, name CHAR(5))
USE tagged
INDEX ON id TAG id UNIQUE
INDEX ON name TAG name
USE
SET EXCLUSIVE OFF
USE tagged ORDER id
? BEGINTRANS()
APPEND FROM src
? ROLLBACK()
? RECCOUNT()
? BEGINTRANS()
APPEND FROM src
? COMMIT()
LIST
SET ORDER TO name
APPEND FROM src FOR id >= 4
LIST
USE
SET EXCLUSIVE ON
USE tagged ORDER name
APPEND FROM src FOR id = 2 REINDEX
LIST
SET ORDER TO id
SEEK 4
? FOUND(), RECNO(), DELETED()
