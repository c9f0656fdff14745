* A set locked again after an edit under its lock is still one lock: the
* unlock that follows frees it.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Bob')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
? q.rowset.lockSet()
q.rowset.fields["name"].value = "Ann"
? q.rowset.save(), q.rowset.isSetLocked()
? q.rowset.lockSet()
? q.rowset.unlock(), q.rowset.isSetLocked()
q.active = .F.
