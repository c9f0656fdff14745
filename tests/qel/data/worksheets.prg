* Worksheets in a double-byte locale (VORN_CODEPAGE 932): APPEND FROM ...
* TYPE WJ2 imports the worksheet's active range into a temporary table,
* appends its columns by position and removes the table; damaged and
* protected worksheets raise their errors and append nothing. COPY TO ...
* TYPE WJ2/WJ3 writes the table as "$$$$$$$$.TMP" beside the target and the
* converter library makes the worksheet of it. The worksheets read here are
* written by make_worksheets.py.
SET TALK OFF
DECLARE t[1]
CREATE TABLE sheet (name CHAR(10), age NUMERIC(5,1), born DATE)
USE sheet
APPEND FROM sheet.wj2 TYPE WJ2
? RECCOUNT()
LIST name, age, DTOS(born)
? ADIR(t, "ZQV*.*")
DECLARE files[4]
files[1] = "nobof.wj2"
files[2] = "cut.wj2"
files[3] = "locked.wj2"
files[4] = "none.wj2"
FOR i = 1 TO 4
   f = files[i]
   TRY
      APPEND FROM (f) TYPE WJ2
   CATCH (Exception e)
      ? f, e.code
   ENDTRY
NEXT
? RECCOUNT(), ADIR(t, "ZQV*.*")
USE people
COPY TO out TYPE WJ3
? FILE("$$$$$$$$.TMP"), FILE("out.wj3")
* A file of the temporary table's name already there stops the copy.
h = FCREATE("$$$$$$$$.TMP")
FCLOSE(h)
TRY
   COPY TO again TYPE WJ3
CATCH (Exception e)
   ? "again", e.code, FILE("again.wj3")
ENDTRY
ERASE $$$$$$$$.TMP
* Through the worksheet and back: texts and numbers as they were, logical
* values as the labels "T" and "F", dates as their serial days; the first
* row holds the field names, which makes every column text for the reader.
* The temporary table and its memo file are gone.
CREATE TABLE goods (name CHAR(10), qty NUMERIC(5), price NUMERIC(8,2), day DATE, ok BOOLEAN, note BLOB(10,1))
USE goods
APPEND BLANK
REPLACE name WITH "Apple", qty WITH -7, price WITH 12.5, day WITH CTOD("01/01/2000"), ok WITH .T., note WITH "x"
APPEND BLANK
REPLACE name WITH "Pear", qty WITH 30, price WITH 0.75, day WITH CTOD("02/29/2024"), ok WITH .F.
COPY TO sales TYPE WJ2
COPY TO sales3 TYPE WJ3
? FILE("sales.wj2"), FILE("sales3.wj3"), FILE("$$$$$$$$.TMP"), FILE("$$$$$$$$.DBT")
CREATE TABLE back (name CHAR(10), qty NUMERIC(5), price NUMERIC(8,2), day CHAR(6), ok CHAR(2))
USE back
APPEND FROM sales.wj2 TYPE WJ2
APPEND FROM sales3.wj3 TYPE WJ3
LIST name, qty, price, day, ok
