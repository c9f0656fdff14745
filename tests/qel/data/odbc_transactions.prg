* A transaction on an ODBC data source holds its statements until the end:
* a rollback takes back what the statements and a rowset's save wrote, a
* commit keeps it, and after either the data source commits each statement
* on its own again; a database closed in a transaction takes it back.
d = NEW Database("SHOP")
d.executeSQL("create table items (id INTEGER PRIMARY KEY, label VARCHAR(20))")
d.executeSQL("insert into items values (1, 'bolt')")
d.executeSQL("insert into items values (2, 'nut')")
q = NEW Query()
q.database = d
q.sql = "select * from items order by id"
? d.beginTrans()
d.executeSQL("delete from items where id = 1")
q.active = .T.
q.rowset.fields["label"].value = "screw"
? q.rowset.save()
q.active = .F.
? d.rollback()
DO Show
d.beginTrans()
d.executeSQL("insert into items values (3, 'pin')")
? d.commit()
d.executeSQL("insert into items values (4, 'rivet')")
* Nothing is open to take back: the rivet stays.
d.rollback()
DO Show
* A row changed in a rowset's buffer is part of the transaction: a commit
* saves it, a rollback takes it back (the rowset's close has nothing left to
* save after the transaction).
q.active = .T.
d.beginTrans()
q.rowset.fields["label"].value = "peg"
? d.commit(), q.rowset.modified
d.beginTrans()
q.rowset.fields["label"].value = "dowel"
? d.rollback(), q.rowset.modified
q.active = .F.
DO Show
* The embedded statements and the transaction functions on the data source.
SET DATABASE TO SHOP
? BEGINTRANS()
DELETE FROM items
? ROLLBACK()
DO Show
SET DATABASE TO
* Closing the database in a transaction takes the transaction back.
e = NEW Database("SHOP")
e.beginTrans()
e.executeSQL("delete from items")
e.active = .F.
? e.active
DO Show

PROCEDURE Show
q.active = .T.
?
DO WHILE .NOT. q.rowset.endOfSet
   ?? LTRIM(STR(q.rowset.fields["id"].value)) + " " + TRIM(q.rowset.fields["label"].value) + " "
   q.rowset.next()
ENDDO
q.active = .F.
