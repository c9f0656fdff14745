* A record a transaction changes or appends stays locked until commit or
* rollback: another cursor on the table cannot lock it meanwhile, even after
* the program's UNLOCK; a lock the program took itself outlives the
* transaction.
SET EXCLUSIVE OFF
* A refused lock answers at once rather than after the retry wait.
SET REPROCESS TO 1
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
SELECT 1
USE :MYDATA:people SHARED
SELECT 2
USE :MYDATA:people AGAIN ALIAS other SHARED
d.beginTrans()
SELECT 1
GO 1
REPLACE age WITH 99
UNLOCK
APPEND BLANK
REPLACE name WITH "DAN"
GO 2
? RLOCK()
SELECT 2
GO 1
? "changed", RLOCK()
GO 4
? "appended", RLOCK()
GO 3
? "untouched", RLOCK()
UNLOCK
? d.commit()
GO 1
? "after commit", RLOCK(), age
GO 4
? "appended", RLOCK(), name
GO 2
? "locked by the program", RLOCK()
UNLOCK ALL
SELECT 1
UNLOCK
d.beginTrans()
GO 3
REPLACE age WITH 1
SELECT 2
GO 3
? "before rollback", RLOCK()
? d.rollback()
? "after rollback", RLOCK(), age

* What a rollback could not take back is refused inside a transaction.
SELECT 2
USE
SELECT 1
USE :MYDATA:people EXCLUSIVE
INDEX ON name TAG name
d.beginTrans()
TRY
   SET INDEX TO
CATCH (Exception e)
   ? "SET INDEX TO", e.code, e.message
ENDTRY
TRY
   CLOSE INDEXES
CATCH (Exception e)
   ? "CLOSE INDEXES", e.code
ENDTRY
TRY
   DELETE TAG name
CATCH (Exception e)
   ? "DELETE TAG", e.code
ENDTRY
TRY
   CONVERT
CATCH (Exception e)
   ? "CONVERT", e.code
ENDTRY
? d.rollback(), TAG()
CLOSE INDEXES
? TAG()
CLOSE TABLES
