* Partial keys in the table's collation, which orders letters by their base
* first and by case last ("Ba" bb "Bc" bd "BE"): SEEK, FIND, KEYMATCH, SET
* NEAR, SET KEY TO and a relation walked with SET SKIP meet the keys that
* begin with the characters as written, also where keys of the other case
* lie between them, in an ascending and a descending tag, past a deleted
* record.
CREATE TABLE mixed (name CHAR(6))
USE mixed EXCLUSIVE
DECLARE v[8]
v[1] = "Ba"
v[2] = "bb"
v[3] = "Bc"
v[4] = "bd"
v[5] = "BE"
v[6] = "a"
v[7] = "C"
v[8] = "c"
FOR i = 1 TO 8
   APPEND BLANK
   REPLACE name WITH v[i]
NEXT
INDEX ON name TAG name
INDEX ON name TAG down DESCENDING
DECLARE tags[2]
tags[1] = "name"
tags[2] = "down"
FOR t = 1 TO 2
   tg = tags[t]
   SET ORDER TO TAG &tg
   Walk(ORDER())
   ? " b:", SEEK("b"), RECNO(), "B:", SEEK("B"), RECNO(), "bd:", SEEK("bd"), RECNO(), "Bd:", SEEK("Bd")
   ? " KEYMATCH:", KEYMATCH("b"), KEYMATCH("B"), KEYMATCH("bD")
   FIND b
   ? " FIND b:", FOUND(), RECNO()
   SET NEAR ON
   ? " near BB:", SEEK("BB"), RECNO(), "bc:", SEEK("bc"), RECNO()
   SET NEAR OFF
   SET KEY TO "b"
   Walk(" key b")
   SET KEY TO "B"
   Walk(" key B")
   SET KEY TO RANGE "b", "B"
   Walk(" b to B")
   SET KEY TO RANGE "B", "b"
   Walk(" B to b")
   SET KEY TO RANGE "bb", "bd" EXCLUDE
   Walk(" bb to bd exclude")
   SET KEY TO
NEXT
SET DELETED ON
GO 2
DELETE
SET ORDER TO TAG name
? "deleted bb:", SEEK("b"), RECNO(), KEYMATCH("bb")
SET KEY TO "b"
Walk("key b")
SET KEY TO
SET DELETED OFF
RECALL ALL
SELECT 2
CREATE TABLE parent (k CHAR(2))
USE parent EXCLUSIVE
APPEND BLANK
REPLACE k WITH "b"
APPEND BLANK
REPLACE k WITH "B"
SET RELATION TO TRIM(k) INTO mixed
SET SKIP TO mixed
GO TOP
DO WHILE .NOT. EOF()
   ? k, mixed->name
   SKIP
ENDDO
USE
SELECT 1
USE

PROCEDURE Walk(label)
   GO TOP
   ? label + ":"
   DO WHILE .NOT. EOF()
      ?? " " + TRIM(name)
      SKIP
   ENDDO
RETURN
