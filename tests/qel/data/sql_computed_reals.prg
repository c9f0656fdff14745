* A computed real column that four places would round, or that a numeric
* field cannot hold, is answered in a double field and reads whole; one
* whose values all fit keeps its numeric field.
CREATE TABLE emp (name CHAR(10), sal NUMERIC(8,2))
INSERT INTO emp VALUES ("ann", 5)
INSERT INTO emp VALUES ("bob", 2000)
q = NEW Query("select name, sal*1e300 as big, sal/3 as third, sal*1.5 as half from emp")
r = q.rowset
? r.fields["big"].value / 1e300, r.fields["third"].value * 3 = 5, r.fields["half"].value
? r.fields["big"].type, r.fields["third"].type, r.fields["half"].type
r.next()
? r.fields["big"].value / 1e303, r.fields["third"].value
* A CAST to a real type keeps its declared field while the values fit it.
q = NEW Query("select cast(sal*1e300 as float) as f, cast(sal/3 as float) as g from emp")
? q.rowset.fields["f"].value / 1e300, q.rowset.fields["f"].type, q.rowset.fields["g"].value, q.rowset.fields["g"].type
