* A logical field alone is a condition: copies, sorts, appends and counts
* take the records where it is true, in a DBF and in a .db table.
SET TALK OFF
CREATE TABLE marks (name CHAR(5), paid BOOLEAN)
USE marks
APPEND BLANK
REPLACE name WITH "ann", paid WITH .T.
APPEND BLANK
REPLACE name WITH "bob", paid WITH .F.
APPEND BLANK
REPLACE name WITH "cid", paid WITH .T.
APPEND BLANK
REPLACE name WITH "dan"
COPY TO paid FOR paid
SORT TO sorted ON name /D FOR paid
COPY TO marksdb TYPE CANTRIX
COUNT FOR paid TO n
? n
USE paid
LIST
USE sorted
LIST
APPEND FROM marks FOR paid
? RECCOUNT()
USE marksdb.db
COUNT FOR paid TO n
? n
LIST name FOR .NOT. paid
COPY TO fromdb FOR paid
USE fromdb
LIST
