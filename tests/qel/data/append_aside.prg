* APPEND FROM without FOR into a table ordered by a distinct tag: a record
* whose key the tag holds already goes to a key-violation table, one with
* a value the table cannot take (AGE "old" into a number) to a problem
* table, and the import goes on. With TALK on the tables' names are shown.
* From a text file the refused lines keep the target's structure.
SET TALK OFF
SET SAFETY OFF
USE people
COPY STRUCTURE TO target
USE target EXCLUSIVE
APPEND BLANK
REPLACE name WITH "ANN", age WITH 1
INDEX ON name TAG name DISTINCT
CREATE TABLE src (name CHAR(10), age CHAR(3))
INSERT INTO src VALUES ("ANN", "31")
INSERT INTO src VALUES ("BOB", "42")
INSERT INTO src VALUES ("DAN", "old")
INSERT INTO src VALUES ("EVE", "35")
SET TALK ON
APPEND FROM src
SET TALK OFF
? RECCOUNT()
LIST
USE keyv0001
LIST
USE prob0001
LIST
USE target
SET ORDER TO name
COPY TO back.txt TYPE SDF
APPEND FROM back.txt TYPE SDF
? RECCOUNT()
USE keyv0002
LIST
* Nothing refused: no table is made.
USE target EXCLUSIVE
SET ORDER TO name
ZAP
APPEND FROM back.txt TYPE SDF
? RECCOUNT(), FILE("keyv0003.dbf"), FILE("prob0002.dbf")
