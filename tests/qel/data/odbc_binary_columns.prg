* A binary column does not name a row that a live ODBC answer changes or
* deletes: a row holding binary data is saved and deleted by its other
* columns, and the data stays as it was.
* Statements in the data source's own dialect, one a line (dialect.sql).
h = FOPEN("dialect.sql")
createScans = FGETS(h, 500)
insertFirst = FGETS(h, 500)
insertSecond = FGETS(h, 500)
selectHex = FGETS(h, 500)
FCLOSE(h)
d = NEW Database("SHOP")
d.executeSQL(createScans)
d.executeSQL(insertFirst)
d.executeSQL(insertSecond)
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
q.sql = selectHex
q.active = .T.
? q.rowset.count(), q.rowset.fields["label"].value, q.rowset.fields["bytes"].value
