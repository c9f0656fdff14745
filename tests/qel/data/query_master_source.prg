* A detail Query whose masterSource is another Query: each parameter named
* like a field of the master's rowset takes that field's value, the others
* their params entries, and every move of the master runs the detail again.
CREATE TABLE pets (owner CHAR(10), pet CHAR(10))
INSERT INTO pets VALUES ('ANN', 'cat')
INSERT INTO pets VALUES ('ANN', 'dog')
INSERT INTO pets VALUES ('BOB', 'fish')
m = NEW Query("select * from people")
d = NEW Query()
d.sql = "select * from pets where owner = :name order by pet"
d.masterSource = m
d.active = .T.
? d.rowset.count(), d.rowset.fields["PET"].value
m.rowset.next()
? d.rowset.count(), d.rowset.fields["PET"].value
m.rowset.next()
? d.rowset.count()
m.rowset.first()
? d.rowset.count(), d.rowset.fields["PET"].value
* A parameter the master has no field for comes from params.
d.active = .F.
d.sql = "select * from pets where owner = :name and pet <> :skip"
d.params["skip"] = "cat"
d.active = .T.
? d.rowset.count(), d.rowset.fields["PET"].value
