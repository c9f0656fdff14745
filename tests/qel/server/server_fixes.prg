* Two colons are the server's cast operator, never a parameter marker, in
* executeSQL(), Query.sql and embedded statements; ":name" stays a
* parameter beside them.
d = NEW Database("SHOP")
d.executeSQL("create table c (n integer, label varchar(10))")
d.executeSQL("insert into c values (5::smallint, 'five'::text)")
q = NEW Query()
q.database = d
q.sql = "select n::text as s, n::numeric(5,1) / 2 as half from c"
q.active = .T.
? q.rowset.fields["s"].value, q.rowset.fields["half"].value
q.active = .F.
want = 5
q.sql = "select label from c where n = :want::integer"
q.params["want"] = 5
q.active = .T.
? q.rowset.fields["label"].value
q.active = .F.
SET DATABASE TO SHOP
UPDATE c SET label = 'v' || n::text WHERE n = :want
SELECT label FROM c
? label
USE
SET DATABASE TO
* A row of a table without a key, with a json column the server cannot
* compare, is saved through a live answer (updateWhere 0): the WHERE leaves
* the json and long text columns out and names the row by the others.
d.executeSQL("create table docs (id integer, title varchar(20), body json, note text)")
d.executeSQL([insert into docs values (1, 'first', '{"k": 1}', 'a note')])
d.executeSQL([insert into docs values (2, 'second', '{"k": 2}', 'a note')])
q.sql = "select * from docs"
q.active = .T.
r = q.rowset
r.fields["title"].value = "renamed"
r.fields["body"].value = [{"k": 10}]
? r.save()
r.next()
? r.delete()
q.active = .F.
q.sql = "select id, title, body::text as body from docs order by id"
q.active = .T.
? q.rowset.count(), q.rowset.fields["title"].value, q.rowset.fields["body"].value
q.active = .F.
* A row changed by another client between the read and the save is refused
* with 239, and what the other client wrote stays.
e = NEW Database("SHOP")
q.sql = "select * from docs"
q.active = .T.
e.executeSQL("update docs set title = 'theirs' where id = 1")
q.rowset.fields["title"].value = "mine"
TRY
   ? q.rowset.save()
CATCH (Exception x)
   ? "stale:", x.code, x.message
ENDTRY
q.active = .F.
q.sql = "select title from docs"
q.active = .T.
? q.rowset.fields["title"].value
q.active = .F.
