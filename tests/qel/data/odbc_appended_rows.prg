* A row appended through a live ODBC answer shows what the data source
* filled in itself (its generated key, its columns' defaults), and can be
* changed and deleted afterwards like any row read from the table.
* Statements in the data source's own dialect, one a line (dialect.sql).
h = FOPEN("dialect.sql")
createParts = FGETS(h, 500)
FCLOSE(h)
d = NEW Database("SHOP")
d.executeSQL(createParts)
d.executeSQL("insert into parts (label, qty) values ('bolt', 3)")
q = NEW Query()
q.database = d
q.sql = "select * from parts"
q.active = .T.
r = q.rowset
r.beginAppend()
r.fields["label"].value = "nut"
? r.save()
? r.fields["id"].value, r.fields["label"].value, r.fields["qty"].value
r.fields["qty"].value = 8
? r.save()
* A second row given the same values is told apart from the first by what
* was not there before it.
r.beginAppend()
r.fields["label"].value = "nut"
? r.save(), r.fields["id"].value
r.fields["label"].value = "pin"
? r.save()
r.beginAppend()
r.fields["label"].value = "pin"
? r.save(), r.fields["id"].value
? r.delete()
q.active = .F.
q.sql = "select * from parts order by id"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["id"].value, q.rowset.fields["label"].value, q.rowset.fields["qty"].value
   q.rowset.next()
ENDDO
