* Three clients append 2,000 rows each to one table of the server at the
* same time (append.prg, run as three programs at once): every row arrives.
d = NEW Database("SHOP")
d.executeSQL("create table log (client integer, n integer)")
RUN for c in 1 2 3; do CLIENT=$c "$VORN_TEST_PROGRAM" append.prg & done; wait
q = NEW Query()
q.database = d
q.sql = "select client, count(*) as rows, count(distinct n) as distinct_n from log group by client order by client"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["client"].value, q.rowset.fields["rows"].value, q.rowset.fields["distinct_n"].value
   q.rowset.next()
ENDDO
