* A query's rowset, which stands in no work area, saves, appends and
* deletes rows of a table whose tags key on expressions (a function of a
* field, a numeric field, a FOR condition): the keys are made on the rows
* it writes, and the work area finds them after.
CREATE TABLE t (name CHAR(10), n NUMERIC(3,0))
USE t EXCLUSIVE
APPEND BLANK
REPLACE name WITH "abc", n WITH 1
APPEND BLANK
REPLACE name WITH "gone", n WITH 9
INDEX ON UPPER(name) + STR(n, 3) TAG ex
INDEX ON n TAG big FOR n > 1
USE
q = NEW Query("SELECT * FROM t")
r = q.rowset
r.first()
r.fields["NAME"].value = "zzz"
r.save()
r.next()
r.delete()
r.beginAppend()
r.fields["NAME"].value = "new"
r.fields["N"].value = 2
r.save()
r.beginAppend()
r.fields["NAME"].value = "mid"
r.fields["N"].value = 5
r.save()
? r.count()
q.active = .F.
USE t EXCLUSIVE ORDER ex
LIST
SEEK "MID"
? FOUND(), RECNO()
SET ORDER TO big
LIST
REINDEX
LIST
USE
