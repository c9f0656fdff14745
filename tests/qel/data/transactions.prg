* Transactions of a Database: what APPEND BLANK, REPLACE (a memo too) and
* DELETE change inside beginTrans is written back by rollback, byte for
* byte (the check compares the files with copies taken before), and kept by
* commit; neither leaves a journal. commit and rollback without a
* transaction answer false.
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
COPY FILE mydata\people.dbf TO before_people.dbf
COPY FILE mydata\notes.dbt TO before_notes.dbt
? d.commit(), d.rollback()
d.beginTrans()
USE :MYDATA:people
APPEND BLANK
REPLACE name WITH "DAN", age WITH 50
GO 1
REPLACE age WITH 99
GO 2
DELETE
SELECT 2
USE :MYDATA:notes
REPLACE notes WITH "a much longer memo than the one before it"
? RECCOUNT(1), FILE("mydata\people.dbf.jnl")
SELECT 1
TRY
   PACK
CATCH (Exception e)
   ? "PACK", e.code, e.message
ENDTRY
SELECT 2
? d.rollback()
? RECCOUNT(1), notes
SELECT 1
LIST
COPY FILE mydata\people.dbf TO rolled_back.dbf
d.beginTrans()
GO 3
REPLACE age WITH 28
? d.commit(), FILE("mydata\people.dbf.jnl")
USE
USE :MYDATA:people
GO 3
? age
USE
SELECT 2
USE
