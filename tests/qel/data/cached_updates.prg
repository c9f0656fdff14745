* Cached updates of a Database: a query's edits, deletions, appends and
* memo changes stay out of the files (a work area on the same table sees the
* old records) until applyUpdates writes them in one transaction;
* abandonUpdates drops them. An apply that meets a locked record rolls back
* what it wrote, raises the lock error and keeps the cache.
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.cacheUpdates = .T.
d.active = .T.
? d.applyUpdates()
COPY FILE mydata\people.dbf TO before_people.dbf
q = NEW Query()
q.database = d
q.sql = "select * from people"
q.active = .T.
r = q.rowset
r.first()
r.fields["AGE"].value = 99
r.save()
r.next()
r.delete()
r.beginAppend()
r.fields["NAME"].value = "EVE"
r.fields["AGE"].value = 55
r.save()
? r.fields["NAME"].value, r.rowNo()
ShowRows(r)
ShowTable()
r.last()
? r.fields["NAME"].value
r.next(-2)
? r.fields["NAME"].value
d.abandonUpdates()
ShowRows(r)
ShowTable()

* Applied: the table gets all three changes, and the rows their numbers.
r.first()
r.fields["AGE"].value = 98
r.save()
r.next()
r.delete()
r.beginAppend()
r.fields["NAME"].value = "FAY"
r.fields["AGE"].value = 60
r.save()
? d.applyUpdates()
ShowRows(r)
ShowTable()
COPY FILE mydata\people.dbf TO applied_people.dbf

* A record another cursor holds locked stops the apply.
r.first()
r.fields["AGE"].value = 11
r.save()
r.goto(3)
r.fields["AGE"].value = 33
r.save()
SELECT 6
USE :MYDATA:people AGAIN ALIAS holder
GO 3
? RLOCK()
TRY
   ? d.applyUpdates()
CATCH (Exception e)
   ? "apply", e.code, e.message
ENDTRY
USE
ShowRows(r)
ShowTable()
COPY FILE mydata\people.dbf TO refused_people.dbf
? d.applyUpdates()
ShowTable()

* Memo changes wait in the cache with their record.
q2 = NEW Query()
q2.database = d
q2.sql = "select * from notes"
q2.active = .T.
q2.rowset.fields["NOTES"].value = "cached memo"
q2.rowset.save()
q2.rowset.next()
q2.rowset.first()
? q2.rowset.fields["NOTES"].value
SELECT 5
USE :MYDATA:notes AGAIN ALIAS plain
? MLINE(notes, 1)
USE
? d.applyUpdates()
SELECT 5
USE :MYDATA:notes AGAIN ALIAS plain
? notes
USE

PROCEDURE ShowRows(r)
   LOCAL line
   line = ""
   r.first()
   DO WHILE NOT r.endOfSet
      line = line + TRIM(r.fields[1].value) + " " + LTRIM(STR(r.fields[2].value)) + "/" + LTRIM(STR(r.rowNo())) + " "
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
