* JOIN writes a table of the second format with TYPE CANTRIX, from tables of
* either format; memos keep their text.
SET TALK OFF
CREATE TABLE orders (cust CHAR(3), amount NUMERIC(7,2))
CREATE TABLE custs (code CHAR(3), town CHAR(8), notes BLOB(10,1))
USE orders
APPEND BLANK
REPLACE cust WITH "ann", amount WITH 12.5
APPEND BLANK
REPLACE cust WITH "bob", amount WITH -3.25
APPEND BLANK
REPLACE cust WITH "ann", amount WITH 100
USE custs
APPEND BLANK
REPLACE code WITH "ann", town WITH "Ely", notes WITH "pays late" + CHR(13) + CHR(10) + "twice"
APPEND BLANK
REPLACE code WITH "bob", town WITH "Hull"
COPY TO custsdb TYPE CANTRIX
USE orders IN 1
USE custs IN 2
SELECT 1
JOIN WITH B TO plain FOR cust = B->code FIELDS cust, amount, B->town TYPE CANTRIX
JOIN WITH B TO whole FOR cust = B->code TYPE CANTRIX
USE custsdb.db IN 2
JOIN WITH B TO mixed FOR cust = B->code TYPE CANTRIX
USE plain.db
LIST
USE mixed.db
LIST cust, amount, town
GO 1
? notes
USE whole.db
? RECCOUNT(), notes == "pays late" + CHR(10) + "twice"
