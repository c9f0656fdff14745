* APPEND FROM between a DBF and a second-format table keeps every kind of
* value: numbers, dates, logicals and memos, both ways.
CREATE TABLE src (name CHAR(5), amount NUMERIC(8,2), born DATE, ok BOOLEAN, notes BLOB(10,1))
USE src
APPEND BLANK
REPLACE name WITH "ANN", amount WITH 12.5, born WITH {03/04/1999}, ok WITH .T., notes WITH "first memo"
APPEND BLANK
REPLACE name WITH "BOB", amount WITH -7.25, notes WITH REPLICATE("long ", 120)
COPY TO second TYPE CANTRIX
USE
CREATE TABLE dst (name CHAR(5), amount NUMERIC(8,2), born DATE, ok BOOLEAN, notes BLOB(10,1))
USE dst
APPEND FROM second.db
SCAN
   ? name, amount, born, ok, LEN(notes), LEFT(notes, 10)
ENDSCAN
USE second.db
APPEND FROM src
SCAN
   ? name, amount, born, ok, LEN(notes), LEFT(notes, 10)
ENDSCAN
