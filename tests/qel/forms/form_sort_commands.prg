* Ordering a form's rowset by the focused field: with no index on NAME the
* command asks first, and Yes makes the index and orders by it; the same
* command again switches the order off. A descending index is NAMEDesc, or
* NAMEDesc1, NAMEDesc2 while an index of that name exists that does not
* match (another key, a FOR condition); No leaves the indexes as they were.
CREATE TABLE people (name CHAR(10), qty NUMERIC(4))
INSERT INTO people VALUES ('Bob', 1)
INSERT INTO people VALUES ('Ann', 2)
INSERT INTO people VALUES ('Cid', 3)
USE people EXCLUSIVE
INDEX ON qty TAG NAMEDesc
INDEX ON name TAG NAMEDesc1 FOR qty > 1 DESCENDING
USE
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form("People")
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
f.open()
? "before", TESTUI("update", f, 2163), TESTUI("update", f, 2165)
TESTUI("command", f, 2163)
? "ascending", q.active, q.rowset.indexName, TRIM(q.rowset.fields["name"].value), f.rowset == q.rowset
? "after", TESTUI("update", f, 2163), TESTUI("update", f, 2165)
TESTUI("command", f, 2163)
? "off", "[" + q.rowset.indexName + "]", TESTUI("update", f, 2165), TRIM(q.rowset.fields["name"].value)
TESTUI("command", f, 2164)
? "descending", q.rowset.indexName, TRIM(q.rowset.fields["name"].value)
TESTUI("command", f, 2165)
? "cleared", "[" + q.rowset.indexName + "]", TRIM(q.rowset.fields["name"].value)
* The descending index exists now: it is found, not made again.
TESTUI("command", f, 2164)
? "found", q.rowset.indexName, TESTUI("update", f, 2164)
f.close()

* A second table whose only NAMEDesc orders by another key: NAMEDesc1;
* No to the ascending question leaves its indexes as they were.
CREATE TABLE crew (name CHAR(10), qty NUMERIC(4))
INSERT INTO crew VALUES ('Dan', 1)
INSERT INTO crew VALUES ('Eve', 2)
USE crew EXCLUSIVE
INDEX ON qty TAG NAMEDesc
USE
q2 = NEW Query()
q2.sql = "select * from crew"
q2.active = .T.
g = NEW Form("Crew")
g.rowset = q2.rowset
e2 = NEW EntryField(g)
e2.dataLink = q2.rowset.fields["name"]
g.open()
TESTUI("command", g, 2164)
? "crew", q2.rowset.indexName, q2.active, TRIM(q2.rowset.fields["name"].value)
TESTUI("command", g, 2163)
? "refused", q2.rowset.indexName, q2.active
* The table held open elsewhere cannot take the index: the database's
* error reaches the program after the query is open again.
USE crew
TRY
  TESTUI("command", g, 2163)
CATCH (exception e)
  ? "error", e.code
ENDTRY
? "held", q2.active, g.rowset == q2.rowset, TRIM(q2.rowset.fields["name"].value)
USE
g.close()
USE crew
? TAG(1), TAG(2), TAG(3)
USE
USE people
? TAG(1), TAG(2), TAG(3), TAG(4), TAG(5)
USE
