* Update sets: a rowset's records appended to a table that does not exist
* yet (made with the rowset's structure), appended again, copied over; a
* table name as the source; the errors of a bad source or destination.
q = NEW Query("select * from people")
u = NEW UpdateSet()
? u.source == "", u.destination == "", u.transliterate, u.indexName == ""
u.source = q.rowset
u.destination = "kept"
? u.append()
u.append()
u.source = "people"
u.destination = "twice"
u.copy()
u.copy()
USE kept
? RECCOUNT()
LIST
USE twice
? RECCOUNT()
USE
* Into a rowset: the fields pair by name.
CREATE TABLE ages (age NUMERIC(5), other CHAR(3))
r = NEW Query("select * from ages")
u.destination = r.rowset
u.append()
USE ages
LIST
USE
TRY
  u.destination = ""
  u.append()
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  u.source = 5
  u.destination = "kept"
  u.append()
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  u.source = u
CATCH (Exception e)
  ? e.code
ENDTRY
* Update, append-or-update and delete find the target's records by the key
* of its index ("name", made the order of the table they open).
CREATE TABLE changes (name CHAR(10), age NUMERIC(3))
USE changes
APPEND BLANK
REPLACE name WITH "BOB", age WITH 43
APPEND BLANK
REPLACE name WITH "DAN", age WITH 50
USE twice EXCLUSIVE
INDEX ON name TAG name
USE
u.source = "changes"
u.destination = "twice"
TRY
  u.update()
CATCH (Exception e)
  ? "no order", e.code, e.message
ENDTRY
u.indexName = "name"
u.update()
USE twice
LIST
USE
u.appendUpdate()
USE twice
LIST
USE
u.delete()
SET DELETED ON
USE twice
LIST
USE
* What a move sets aside, each in a table of its own: source records that a
* distinct index refuses (without a key-violation table the refusal is
* raised), source records with a value the target cannot take, and the
* target records an update changes or a delete removes, as they were.
CREATE TABLE roster (name CHAR(10), age CHAR(2))
USE roster EXCLUSIVE
INDEX ON name TAG name DISTINCT
APPEND BLANK
REPLACE name WITH "ANN", age WITH "31"
USE
CREATE TABLE older (name CHAR(10), age NUMERIC(3))
INSERT INTO older VALUES ("EVE", 123)
CREATE TABLE moves (name CHAR(10), age NUMERIC(3))
INSERT INTO moves VALUES ("BOB", 43)
INSERT INTO moves VALUES ("DAN", 50)
v = NEW UpdateSet()
v.source = "people"
v.destination = "roster"
TRY
  v.append()
CATCH (Exception e)
  ? "no table", e.code, e.message
ENDTRY
v.keyViolationTableName = "kv"
v.append()
v.source = "older"
v.problemTableName = "probs"
v.append()
v.source = "moves"
v.indexName = "name"
v.changedTableName = "was"
v.update()
v.changedTableName = "gone"
v.delete()
SET DELETED OFF
USE roster
LIST
SET DELETED ON
USE kv
LIST
USE probs
LIST
USE was
LIST
USE gone
LIST
USE
* A copy into a Rowset replaces what its (shared) table showed.
r = NEW Query("select * from older")
v.destination = r.rowset
v.copy()
? r.rowset.count()
r.rowset.first()
? r.rowset.fields["name"].value, r.rowset.fields["age"].value
r.active = false
