* A requery keeps the rowset's index and filter (each applied again), and
* one without them stays in natural order.
USE people EXCLUSIVE
INDEX ON age TAG age
USE
q = NEW Query("select * from people")
r = q.rowset
r.indexName = "AGE"
r.filter = "AGE < 40"
r.first()
? r.fields["NAME"].value, r.count()
q.requery()
? r.indexName, r.filter
r.first()
? r.fields["NAME"].value, r.count()
r.filter = ""
r.indexName = ""
q.requery()
? r.indexName, r.filter, r.count()
r.first()
? r.fields["NAME"].value
