* A live answer of an ODBC table without a key names a changed or deleted
* row by its values: when the table holds those values twice, the change
* is refused rather than made to both twins; a row changed in the table
* since it was read is refused too; a row of its own values goes through.
d = NEW Database("SHOP")
d.executeSQL("create table bins (label VARCHAR(10), qty INTEGER)")
d.executeSQL("insert into bins values ('a', 1)")
d.executeSQL("insert into bins values ('a', 1)")
d.executeSQL("insert into bins values ('b', 2)")
d.executeSQL("insert into bins values ('c', 3)")
q = NEW Query()
q.database = d
q.sql = "select * from bins"
q.active = .T.
r = q.rowset
? r.live
r.fields["qty"].value = 5
TRY
   ? r.save()
CATCH (Exception e)
   ? "save", e.code, e.message
ENDTRY
r.abandon()
TRY
   ? r.delete()
CATCH (Exception e)
   ? "delete", e.code, e.message
ENDTRY
r.next(2)
r.fields["qty"].value = 7
? r.save()
r.next()
d.executeSQL("update bins set qty = 30 where label = 'c'")
TRY
   ? r.delete()
CATCH (Exception e)
   ? "changed", e.code, e.message
ENDTRY
q.active = .F.
q.sql = "select * from bins order by label, qty"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["label"].value, q.rowset.fields["qty"].value
   q.rowset.next()
ENDDO
