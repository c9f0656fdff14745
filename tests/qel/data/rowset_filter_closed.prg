* A rowset filter set or cleared while its query is closed holds from the
* next opening on, as the property reads it back.
CREATE TABLE emp (name CHAR(10), sal NUMERIC(8,2))
INSERT INTO emp VALUES ("ann", 1500)
INSERT INTO emp VALUES ("bob", 2000)
INSERT INTO emp VALUES ("cy", 500)
q = NEW Query()
q.sql = "select * from emp"
q.rowset.filter = "sal > 1000"
q.active = .T.
? q.rowset.filter, q.rowset.count(), q.rowset.fields["name"].value
q.active = .F.
q.rowset.filter = "sal < 1000"
q.active = .T.
? q.rowset.filter, q.rowset.count(), q.rowset.fields["name"].value
q.active = .F.
q.rowset.filter = ""
q.active = .T.
? q.rowset.filter, q.rowset.count(), q.rowset.fields["name"].value
q.requery()
? q.rowset.count()
