* A live answer of an ODBC table with a key names its rows by values no two
* rows share: a row is changed and deleted, and one changed in the table
* since it was read is refused, with no twins to count first.
d = NEW Database("SHOP")
d.executeSQL("create table items (id INTEGER PRIMARY KEY, qty INTEGER)")
d.executeSQL("insert into items values (1, 10)")
d.executeSQL("insert into items values (2, 20)")
d.executeSQL("insert into items values (3, 30)")
q = NEW Query()
q.database = d
q.updateWhere = 0
q.sql = "select * from items"
q.active = .T.
r = q.rowset
r.fields["qty"].value = 11
? r.save()
r.next()
? r.delete()
d.executeSQL("update items set qty = 33 where id = 3")
r.fields["qty"].value = 35
TRY
   ? r.save()
CATCH (Exception e)
   ? "changed", e.code, e.message
ENDTRY
q.active = .F.
q.sql = "select * from items order by id"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["id"].value, q.rowset.fields["qty"].value
   q.rowset.next()
ENDDO
