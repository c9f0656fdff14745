* The server's kinds of columns read into fields of the right kind and saved
* back: booleans (the driver hands them over as booleans with BoolsAsChar=0),
* dates, timestamps, numeric(p,s), bigint (a number: past 2^53 it is rounded),
* text, json, uuid and NULLs.
d = NEW Database("SHOP")
d.executeSQL("create table kinds (id integer primary key, b boolean, dt date, ts timestamp, n numeric(10,3), big bigint, t text, j json, u uuid, gap integer)")
d.executeSQL([insert into kinds values (1, true, '2024-02-29', '2024-02-29 13:45:30', 1234.567, 9007199254740993, 'long text', '{"a": 2}', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', NULL)])
d.executeSQL("insert into kinds (id, b) values (2, false)")
q = NEW Query()
q.database = d
q.sql = "select * from kinds order by id"
q.active = .T.
r = q.rowset
FOR i = 2 TO 10
   f = r.fields[i]
   ? f.fieldName, TYPE("f.value"), f.value
NEXT
* Every kind saved back: the row changed in each column and read again.
r.fields["b"].value = .F.
r.fields["dt"].value = CTOD("03/01/2024")
r.fields["n"].value = -0.5
r.fields["t"].value = "other text"
r.fields["j"].value = [{"b": null}]
r.fields["gap"].value = 7
r.fields["ts"].value = r.fields["ts"].value + 1
r.fields["big"].value = 43
r.fields["u"].value = "b0eebc99-9c0b-4ef8-bb6d-6bb9bd380a12"
? r.save()
r.next()
? r.fields["b"].value, r.fields["dt"].value, r.fields["gap"].value
q.active = .F.
q.active = .T.
? q.rowset.fields["b"].value, q.rowset.fields["dt"].value, q.rowset.fields["n"].value, q.rowset.fields["t"].value
? q.rowset.fields["j"].value, q.rowset.fields["gap"].value, q.rowset.fields["big"].value
q.active = .F.
q.sql = "select ts::text as ts, big, u::text as u from kinds where id = 1"
q.active = .T.
? q.rowset.fields["ts"].value, q.rowset.fields["big"].value, q.rowset.fields["u"].value
q.active = .F.
