* A binary column does not name a row that a live ODBC answer changes or
* deletes: a row holding binary data is saved and deleted by its other
* columns, and the data stays as it was.
d = NEW Database("SHOP")
d.executeSQL("create table scans (id INTEGER, label VARCHAR(10), data BLOB)")
d.executeSQL("insert into scans values (1, 'first', x'00FF10')")
d.executeSQL("insert into scans values (2, 'second', x'0102')")
q = NEW Query()
q.database = d
q.sql = "select * from scans"
q.active = .T.
r = q.rowset
r.fields["label"].value = "renamed"
? r.save()
r.next()
? r.delete()
q.active = .F.
q.sql = "select id, label, hex(data) as bytes from scans"
q.active = .T.
? q.rowset.count(), q.rowset.fields["label"].value, q.rowset.fields["bytes"].value
