* A distinct index takes each key once: a record that repeats one is
* refused with the engine's key violation. APPEND FROM ... FOR passes such
* records over and goes on; without FOR, in an order that is not the
* distinct one, the first one ends the command. A
* refused REPLACE leaves the record as it was.
SET TALK OFF
USE people
COPY TO uniq
COPY TO more.txt TYPE SDF
USE uniq EXCLUSIVE
INDEX ON name TAG name DISTINCT
GO BOTTOM
TRY
  REPLACE name WITH "ANN"
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? name
APPEND BLANK
REPLACE name WITH "DAN", age WITH 50
* ANN, BOB and CID are there already; only EVE is new.
CREATE TABLE extra (name CHAR(10), age NUMERIC(3))
INSERT INTO extra VALUES ("BOB", 1)
INSERT INTO extra VALUES ("EVE", 2)
INSERT INTO extra VALUES ("ANN", 3)
SELECT uniq
APPEND FROM extra FOR age > 0
? RECCOUNT(), name
APPEND FROM more.txt TYPE SDF FOR .T.
? RECCOUNT()
SET ORDER TO
TRY
  APPEND FROM people
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? RECCOUNT()
SET ORDER TO
LIST
* REINDEX: the indexes are rebuilt once the records are in; the distinct
* tag goes on refusing a key repeated among the new records meanwhile.
USE uniq EXCLUSIVE
INDEX ON age TAG age
SET ORDER TO name
CREATE TABLE newer (name CHAR(10), age NUMERIC(3))
INSERT INTO newer VALUES ("FAY", 60)
INSERT INTO newer VALUES ("GUS", 5)
INSERT INTO newer VALUES ("FAY", 61)
SELECT uniq
APPEND FROM newer FOR .T. REINDEX
? RECCOUNT(), ORDER()
LIST
SET ORDER TO age
SEEK 60
? FOUND(), name
GO TOP
? name
* FOR runs once on the current record before anything moves: an error in
* it comes out even when the source has no records.
CREATE TABLE nothing (name CHAR(10))
TRY
  APPEND FROM nothing FOR nosuch > 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
