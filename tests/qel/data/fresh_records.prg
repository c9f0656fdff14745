* The records TOTAL and JOIN write are new ones: a deleted record they read
* (SET DELETED OFF) gives its values, never its deletion mark.
SET TALK OFF
CREATE TABLE sales (grp CHAR(2), n NUMERIC(6,2))
CREATE TABLE groups (code CHAR(2), title CHAR(6))
USE groups
APPEND BLANK
REPLACE code WITH "A", title WITH "first"
APPEND BLANK
REPLACE code WITH "B", title WITH "second"
USE sales
FOR i = 1 TO 4
  APPEND BLANK
  REPLACE grp WITH IIF(i < 3, "A", "B"), n WITH i + 0.25
NEXT
GO 1
DELETE
GO 4
DELETE
TOTAL ON grp TO sums
USE groups IN 2
JOIN WITH B TO joined FOR grp = B->code
USE sums
LIST
USE joined
LIST
