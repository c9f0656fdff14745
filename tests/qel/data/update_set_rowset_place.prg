* An update set walks the cursors of the rowsets it reads and writes; after
* it each rowset stands on its row again: an edit of the source goes on and
* saves into that row, and the destination moves on from where it stood.
q = NEW Query("select * from orders")
r = q.rowset
r.next()
u = NEW UpdateSet()
u.source = r
u.destination = "all"
? u.append(), r.fields["ITEM"].value, r.endOfSet
r.beginEdit()
r.fields["ITEM"].value = "EDITED"
u.destination = "edits"
? u.copy(), r.fields["ITEM"].value, r.modified
? r.save(), r.next(), r.fields["ITEM"].value
d = NEW Query("select * from all")
d.rowset.next()
u.source = "orders"
u.destination = d.rowset
? u.append(), d.rowset.fields["ITEM"].value, d.rowset.count()
? d.rowset.next(), d.rowset.fields["ITEM"].value
d.active = .F.
q.active = .F.
USE edits
LIST
USE orders
LIST
USE all
LIST
USE
