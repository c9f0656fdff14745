* A Query asking for a live answer of SELECT * over one table gets the
* table itself limited to the answer's records: its rows are edited,
* added and deleted in the table. Any other text answers a read-only copy.
q = NEW Query()
q.sql = "select * from people where age > :least"
q.params["least"] = 30
q.updateWhere = 1
q.active = .T.
r = q.rowset
? r.count(), r.fields.size, r.fields["NAME"].value
r.fields["AGE"].value = 33
? r.save()
r.next()
? r.fields["NAME"].value, r.fields["AGE"].value
? r.delete()
r.beginAppend()
r.fields["NAME"].value = "DEE"
r.fields["AGE"].value = 55
? r.save()
* The appended row is the answer's too.
r.first()
?
DO WHILE .NOT. r.endOfSet
   ?? r.fields["NAME"].value
   r.next()
ENDDO
q.active = .F.
c = NEW Query()
c.sql = "select name from people where age > 30"
c.active = .T.
? c.rowset.fields.size
TRY
   c.rowset.fields["NAME"].value = "ZED"
   ? c.rowset.save()
CATCH (Exception e)
   ? "read-only", e.code
ENDTRY
c.active = .F.
USE people
LIST
