* The record find and replace dialogs of a running form over its rowset:
* Find again without a change moves to the next match, a changed text
* starts a new locate; the match kind and case chosen in one dialog hold in
* the next; a failed search goes back where it started; Replace writes the
* found row; Replace All asks inside a transaction (No keeps the table, Yes
* keeps the changes).
CREATE TABLE people (name CHAR(10), city CHAR(10), age NUMERIC(3))
INSERT INTO people (name, city, age) VALUES ("Ann", "Rome", 30)
INSERT INTO people (name, city, age) VALUES ("Bob", "Oslo", 40)
INSERT INTO people (name, city, age) VALUES ("Bobby", "Rome", 50)
INSERT INTO people (name, city, age) VALUES ("Cid", "Rome", 60)
q = NEW Query("select * from people")
f = NEW Form()
f.rowset = q.rowset
f.open()
TESTUI("command", f, 2160)
? q.rowset.fields["name"].value
TESTUI("command", f, 2180)
? q.rowset.fields["name"].value
TESTUI("command", f, 2160)
TESTUI("command", f, 2160)
? q.rowset.fields["name"].value
TESTUI("command", f, 2161)
TESTUI("command", f, 2161)
TESTUI("command", f, 2161)
q.requery()
DO WHILE .NOT. q.rowset.endOfSet
  ? q.rowset.fields["name"].value, q.rowset.fields["city"].value, q.rowset.fields["age"].value
  q.rowset.next()
ENDDO
f.close()
