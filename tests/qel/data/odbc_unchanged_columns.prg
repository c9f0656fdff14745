* A row saved through a live ODBC answer writes back only the columns that
* were changed: a number the answer shows rounded to its field's places
* keeps its exact value in the data source when another column is edited.
* Statements in the data source's own dialect, one a line (dialect.sql).
h = FOPEN("dialect.sql")
createGauges = FGETS(h, 500)
FCLOSE(h)
d = NEW Database("SHOP")
d.executeSQL(createGauges)
d.executeSQL("insert into gauges values (1, 0.000012345, 1.123456, 'a')")
d.executeSQL("insert into gauges values (2, 0.5, 2.000001, 'b')")
q = NEW Query()
q.database = d
q.sql = "select * from gauges"
q.active = .T.
r = q.rowset
r.fields["t"].value = "edited"
? r.save()
r.next()
r.fields["r"].value = 0.25
? r.save()
q.active = .F.
q.sql = "select id, t, r * 1000000 as micro, n * 1000000 as nano from gauges order by id"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["id"].value, q.rowset.fields["t"].value, q.rowset.fields["micro"].value, q.rowset.fields["nano"].value
   q.rowset.next()
ENDDO
