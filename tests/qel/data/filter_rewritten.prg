* A row rewritten so that it leaves the filter is no longer counted, nor
* met again by a move, though it was the row the filter let through last;
* it still reads as it was saved until the program moves.
q = NEW Query("select * from orders")
r = q.rowset
r.filter = "name = 'BOB'"
? r.count(), r.fields["ITEM"].value
r.beginEdit()
r.fields["NAME"].value = "ANN"
? r.save(), r.fields["NAME"].value, r.fields["ITEM"].value
? r.count()
r.first()
? r.fields["ITEM"].value, r.next(-1), r.endOfSet
q.active = .F.
* The same in a work area: COUNT and a move from the top.
USE orders
SET FILTER TO name = "BOB"
GO TOP
? ITEM
REPLACE name WITH "ANN"
COUNT TO n
? n
GO TOP
? ITEM, RECNO()
