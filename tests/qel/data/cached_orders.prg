* Cached updates as the rowset's order and filter see them: a cached edit
* moves to its new place in an index order and a new cached row takes its
* place there; a filter tests the cached values; a bookmark of a new cached
* row leads back to it; all of it while the table file is untouched.
SELECT 5
USE :MYDATA:people EXCLUSIVE
INDEX ON age TAG age
USE
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.cacheUpdates = .T.
d.active = .T.
q = NEW Query()
q.database = d
q.sql = "select * from people"
q.active = .T.
r = q.rowset
r.indexName = "AGE"
ShowRows(r)
* ANN 31 -> 50 moves behind BOB; a new DAN 30 comes before ANN's old place.
r.first()
r.next()
r.fields["AGE"].value = 50
r.save()
r.beginAppend()
r.fields["NAME"].value = "DAN"
r.fields["AGE"].value = 30
r.save()
mark = r.bookmark()
ShowRows(r)
? r.findKey(50), r.fields["NAME"].value, r.findKey(30), r.fields["NAME"].value, r.findKey(31)
r.first()
? r.goto(mark), r.fields["NAME"].value, r.rowNo()
* Backwards through the order the same rows come.
line = ""
r.last()
DO WHILE NOT r.endOfSet
   line = line + TRIM(r.fields["NAME"].value) + " "
   r.next(-1)
ENDDO
? line
ShowTable()

* A filter tests the cached values: ANN (31 in the file, 50 cached) passes,
* and the new DAN.
r.filter = "AGE > 45 OR NAME = 'DAN'"
ShowRows(r)
r.filter = ""
r.indexName = ""
ShowRows(r)
r.first()
? r.goto(mark), r.fields["NAME"].value
* A deletion hides the new row from the order too.
r.delete()
r.indexName = "AGE"
ShowRows(r)
? d.applyUpdates()
ShowRows(r)
ShowTable()
* The index file took the applied keys.
SELECT 5
USE :MYDATA:people AGAIN ALIAS plain ORDER age
line = "by age:"
SCAN
   line = line + " " + TRIM(name)
ENDSCAN
USE
? line

PROCEDURE ShowRows(r)
   LOCAL line
   line = ""
   r.first()
   DO WHILE NOT r.endOfSet
      line = line + TRIM(r.fields[1].value) + " " + LTRIM(STR(r.fields[2].value)) + " "
      r.next()
   ENDDO
   ? line, r.count()
RETURN

PROCEDURE ShowTable()
   LOCAL line
   line = "file:"
   SELECT 5
   USE :MYDATA:people AGAIN ALIAS plain
   SCAN
      line = line + " " + TRIM(name) + IIF(DELETED(), "*", "") + " " + LTRIM(STR(age))
   ENDSCAN
   USE
   ? line
RETURN
