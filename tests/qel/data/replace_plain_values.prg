* REPLACE's values that are one name or one literal: a name is the field
* of the selected table before it is a variable, and reads what the
* assignments before it in the same REPLACE stored; the fields written are
* those of the table the work area holds now, after another table was
* opened in it, after the table was altered, and in another work area.
SET TALK OFF
CREATE TABLE pone (qty NUMERIC(5,0), name CHAR(8), price NUMERIC(7,2))
CREATE TABLE ptwo (name CHAR(6), qty NUMERIC(4,0))
qty = 900
other = "memvar"
USE pone
APPEND BLANK
REPLACE qty WITH 7, price WITH qty, name WITH other
? qty, price, name
REPLACE qty WITH qty + 1, price WITH 2.5, name WITH "lit"
? qty, price, name
FOR k = 1 TO 4
   USE (IIF(k % 2 = 1, "pone", "ptwo"))
   APPEND BLANK
   REPLACE name WITH "r" + LTRIM(STR(k)), qty WITH k
NEXT
USE pone
LIST
USE ptwo
LIST
USE
ALTER TABLE ptwo ADD code CHAR(3)
USE ptwo
APPEND BLANK
REPLACE code WITH "abc", name WITH other, qty WITH 5
LIST
SELECT 2
USE pone
SELECT 1
GO BOTTOM
REPLACE pone->name WITH other, qty WITH 6
? qty, pone->name
TRY
   REPLACE name WITH nosuchname
CATCH (Exception e)
   ? "undefined", e.code, e.message
ENDTRY
? name
* A name read in a loop is the field while a table with that field is
* open in the selected area, and the variable again once it is closed.
CLOSE ALL
CREATE TABLE pthree (other CHAR(5))
FOR k = 1 TO 3
   IF k = 2
      USE pthree
      APPEND BLANK
      REPLACE other WITH "field"
   ENDIF
   IF k = 3
      USE
   ENDIF
   ? k, other
NEXT
ERASE pone.dbf
ERASE ptwo.dbf
ERASE pthree.dbf
