* count() of a filtered rowset walks the set and comes back: a row being
* edited keeps its unsaved values (and save writes them), and a row saved
* out of the filter still reads as saved.
q = NEW Query("select * from orders")
r = q.rowset
r.filter = "name = 'BOB'"
r.beginEdit()
r.fields["ITEM"].value = "EDITED"
? r.count(), r.fields["ITEM"].value, r.modified, r.state
? r.save(), r.fields["ITEM"].value
r.beginEdit()
r.fields["NAME"].value = "ANN"
? r.save(), r.count(), r.fields["NAME"].value, r.fields["ITEM"].value, r.endOfSet
* A new row keeps its values too.
r.beginAppend()
r.fields["NAME"].value = "BOB"
r.fields["ITEM"].value = "new"
? r.count(), r.fields["ITEM"].value, r.state
? r.save(), r.count()
q.active = .F.
USE orders
LIST
