* Two cursors on one shared table add memo values in turn: each takes new
* blocks behind the other's, so that no memo overwrites another.
SET EXCLUSIVE OFF
CREATE TABLE jot (who CHAR(2), body BLOB(10,1))
SELECT 1
USE jot SHARED
SELECT 2
USE jot AGAIN ALIAS other SHARED
FOR i = 1 TO 3
  SELECT 1
  APPEND BLANK
  REPLACE who WITH "a" + STR(i, 1), body WITH "first cursor, memo " + STR(i, 1)
  SELECT 2
  APPEND BLANK
  REPLACE who WITH "b" + STR(i, 1), body WITH REPLICATE("second cursor, memo " + STR(i, 1) + " ", 40)
NEXT
CLOSE DATABASES
USE jot
LIST OFF who, LEFT(body, 40), LEN(body)
