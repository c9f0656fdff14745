* A table dropped or renamed inside a transaction comes back, with its memo
* file, at rollback; the commit makes the drop and the rename final.
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
COPY FILE mydata\notes.dbt TO before_notes.dbt
d.beginTrans()
? d.dropTable("notes"), d.tableExists("notes"), FILE("mydata\notes.dbt")
? d.renameTable("people", "folks"), d.tableExists("people"), d.tableExists("folks")
USE :MYDATA:folks SHARED
REPLACE age WITH 77
* No work area closes while the selected table's database is in a transaction.
TRY
  USE
CATCH (Exception e)
  ? "close:", e.code, ALIAS()
ENDTRY
SELECT 3
USE :MYDATA:folks AGAIN ALIAS third SHARED
TRY
  CLOSE TABLES
CATCH (Exception e)
  ? "close tables:", e.code, ALIAS()
ENDTRY
? d.rollback()
CLOSE TABLES
? d.tableExists("notes"), FILE("mydata\notes.dbt"), d.tableExists("people"), d.tableExists("folks")
USE :MYDATA:people
? name, age
USE :MYDATA:notes
? MLINE(notes, 2)
USE
COPY FILE mydata\notes.dbt TO restored_notes.dbt
d.beginTrans()
? d.dropTable("notes"), d.renameTable("people", "folks")
? d.commit()
? d.tableExists("notes"), FILE("mydata\notes.dbt"), d.tableExists("people"), d.tableExists("folks")
* Packing or emptying a table inside a transaction is refused: a rollback
* could not take a rewritten file back.
d.beginTrans()
TRY
  d.packTable("folks")
CATCH (Exception e)
  ? "pack:", e.code
ENDTRY
TRY
  d.emptyTable("folks")
CATCH (Exception e)
  ? "empty:", e.code
ENDTRY
USE :MYDATA:folks EXCLUSIVE
TRY
  ZAP
CATCH (Exception e)
  ? "zap:", e.code
ENDTRY
? d.rollback()
USE
USE :MYDATA:folks
? RECCOUNT()
USE
