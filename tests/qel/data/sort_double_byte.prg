* SORT in a double-byte locale: /S1 to /S5 choose the collation of a
* character key; without one SET DBCSSTR decides (3 off, 1 on; one more
* with /C). Collation 3 compares bytes.
SET TALK OFF
CREATE TABLE words (word CHAR(6))
INSERT INTO words VALUES ("b")
INSERT INTO words VALUES ("B")
INSERT INTO words VALUES ("a")
INSERT INTO words VALUES ("A")
INSERT INTO words VALUES ("ab")
USE words
SORT TO s0 ON word
SORT TO s1 ON word /S1
SORT TO s2 ON word /S2
SORT TO s3 ON word /S3
SORT TO s4 ON word /S4
SORT TO s5 ON word /S5
SORT TO sc ON word /C
SET DBCSSTR ON
SORT TO sd ON word
SORT TO sdc ON word /C
TRY
  SORT TO bad ON word /S6
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
FOR i = 1 TO 9
  t = SUBSTR("s0 s1 s2 s3 s4 s5 sc sd sdc", 3 * i - 2, 3)
  USE (TRIM(t))
  s = t + ":"
  SCAN
    s = s + " " + TRIM(word)
  ENDSCAN
  ? s
NEXT
