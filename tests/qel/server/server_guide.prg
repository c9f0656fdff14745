* The guide's program on a database server (docs/guide.md, "Working with a
* database server"): a table of the server, rows through SQL and through a
* live rowset, a cast in the server's own dialect, a transaction.
d = NEW Database("SHOP")
d.executeSQL("drop table if exists visits")
d.executeSQL("create table visits (id serial primary key, who varchar(20), day date, paid boolean)")
d.executeSQL("insert into visits (who, day, paid) values ('Ann', '2024-03-01', true)")
d.executeSQL("insert into visits (who, day, paid) values ('Bob', '2024-03-02', false)")
q = NEW Query()
q.database = d
q.sql = "select * from visits order by id"
q.active = .T.
r = q.rowset
DO WHILE .NOT. r.endOfSet
   ? r.fields["id"].value, r.fields["who"].value, r.fields["day"].value, r.fields["paid"].value
   r.next()
ENDDO
r.first()
r.fields["paid"].value = .F.
? "saved:", r.save()
q.active = .F.
d.beginTrans()
d.executeSQL("delete from visits")
d.rollback()
q.sql = "select count(*)::text as visits from visits where not paid"
q.active = .T.
? "unpaid:", q.rowset.fields["visits"].value
