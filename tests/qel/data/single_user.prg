* A single-user installation ([CommandSettings] Network=OFF in VORN.INI): a
* plain USE opens exclusively, so the commands that need the table alone work
* without EXCLUSIVE.
? NETWORK()
SET SAFETY OFF
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
USE people
FOR i = 1 TO 5
  APPEND BLANK
  REPLACE name WITH "N" + LTRIM(STR(i)), age WITH 50 - i
NEXT
INDEX ON age TAG age
GO 2
DELETE
PACK
REINDEX
? RECCOUNT(), TAGCOUNT()
SET ORDER TO TAG age
GO TOP
? name, age
ZAP
? RECCOUNT()
