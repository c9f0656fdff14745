* JOIN: a record per pair of records that FOR accepts, with the fields of
* both tables; UPDATE: values of a second table written into the records
* with the same key, walked in key order or found through the index.
SET TALK OFF
CREATE TABLE pets (owner CHAR(10), pet CHAR(8), legs NUMERIC(2))
USE pets
APPEND BLANK
REPLACE owner WITH "BOB", pet WITH "DOG", legs WITH 4
APPEND BLANK
REPLACE owner WITH "ANN", pet WITH "PARROT", legs WITH 2
APPEND BLANK
REPLACE owner WITH "BOB", pet WITH "CAT", legs WITH 4
SELECT 2
USE people
SET TALK ON
JOIN WITH pets TO owners FOR name = pets->owner
SET TALK OFF
JOIN WITH A TO legs FOR age > 40 FIELDS name, pets->pet, pets->legs
JOIN WITH pets TO nobody FOR .F. FIELDS name
USE owners
LIST
USE legs
LIST
USE nobody
? RECCOUNT(), FCOUNT()
* UPDATE: two moves of one item both count; items without a partner
* (BANANA, and ZUCCHI after the last stock record) change nothing.
USE
SELECT 1
USE
CREATE TABLE stock (item CHAR(6), qty NUMERIC(4), moved NUMERIC(2))
CREATE TABLE moves (item CHAR(6), qty NUMERIC(4))
USE stock EXCLUSIVE
APPEND BLANK
REPLACE item WITH "APPLE", qty WITH 10
APPEND BLANK
REPLACE item WITH "KIWI", qty WITH 5
APPEND BLANK
REPLACE item WITH "PEAR", qty WITH 7
SELECT 2
USE moves
APPEND BLANK
REPLACE item WITH "APPLE", qty WITH 3
APPEND BLANK
REPLACE item WITH "APPLE", qty WITH 2
APPEND BLANK
REPLACE item WITH "BANANA", qty WITH 9
APPEND BLANK
REPLACE item WITH "PEAR", qty WITH 1
APPEND BLANK
REPLACE item WITH "ZUCCHI", qty WITH 4
SELECT 1
SET TALK ON
UPDATE ON item FROM moves REPLACE qty WITH qty + moves->qty, moved WITH moved + 1
SET TALK OFF
LIST
? RECCOUNT()
* With an index the key is sought: the last move of an item wins.
INDEX ON item TAG item
UPDATE ON item FROM B REPLACE qty WITH moves->qty RANDOM
LIST
* The errors: the table itself, a key that is not the index's, a key
* the other table lacks, a field of the same name twice.
TRY
  UPDATE ON item FROM A REPLACE qty WITH 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  JOIN WITH A TO x FOR .T.
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  UPDATE ON qty FROM B REPLACE qty WITH 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
SET ORDER TO
TRY
  UPDATE ON moved FROM B REPLACE qty WITH 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  JOIN WITH B TO x FOR .T.
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? FILE("x.dbf")
