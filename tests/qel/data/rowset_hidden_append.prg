* A new row that the rowset's filter hides is written, and the rowset goes
* on to the next row of the set in its order, or to its end: it is never
* left on a row it cannot show. A new row the filter lets through stays.
USE people EXCLUSIVE
INDEX ON name TAG name
USE
q = NEW Query("select * from people")
r = q.rowset
r.indexName = "NAME"
r.filter = "AGE > 30"
rows = {{"AL", 10}, {"ZED", 10}, {"BEA", 50}}
FOR i = 1 TO ALEN(rows)
   r.beginAppend()
   r.fields["NAME"].value = rows[i][1]
   r.fields["AGE"].value = rows[i][2]
   ? rows[i][1], r.save(), r.state, r.endOfSet, r.count(), "[" + RTRIM(r.fields["NAME"].value) + "]"
ENDFOR
? r.next(-1), r.fields["NAME"].value
? r.clearFilter(), r.count()
r.first()
?
DO WHILE NOT r.endOfSet
   ?? RTRIM(r.fields["NAME"].value) + STR(r.fields["AGE"].value, 3) + " "
   r.next()
ENDDO
