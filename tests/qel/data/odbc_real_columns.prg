* An ODBC column of reals shows its values whole: one that four decimal
* places would round, or one too large for a numeric field, is read as it
* is, a live answer over it still opens and saves, and its answer saved
* into a table keeps the values.
* Statements in the data source's own dialect, one a line (dialect.sql).
h = FOPEN("dialect.sql")
createProbes = FGETS(h, 500)
FCLOSE(h)
d = NEW Database("SHOP")
d.executeSQL(createProbes)
d.executeSQL("insert into probes values (1, 0.000012345, 'a')")
d.executeSQL("insert into probes values (2, 1e300, 'b')")
d.executeSQL("insert into probes values (3, 2.5, 'c')")
q = NEW Query()
q.database = d
q.sql = "select * from probes"
q.active = .T.
r = q.rowset
? r.fields["r"].value * 100000, r.fields["r"].value = 0.000012345
r.next()
? r.fields["r"].value / 1e299
r.fields["t"].value = "big"
? r.save()
r.next()
? r.fields["r"].value
q.active = .F.
q.sql = "select t from probes where r > 1e299"
q.active = .T.
? q.rowset.fields["t"].value
q.active = .F.
* Saved into a table of the program's own, the column is a double there.
SET DATABASE TO SHOP
SELECT id, r FROM probes WHERE id <> 2 SAVE TO TABLE kept
SET DATABASE TO
USE kept
? r * 100000, r = 0.000012345
SKIP
? r
