* Setting navigateByMaster or navigateMaster on a detail applies its link
* again: the same master values keep the detail's row, and a detail whose
* masterFields are not set yet loses its master.
USE orders EXCLUSIVE
INDEX ON name TAG name
USE
m = NEW Query("select * from people")
d = NEW Query("select * from orders")
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "NAME"
m.rowset.next()
d.rowset.next()
? "BOB's second:", d.rowset.fields["ITEM"].value
d.rowset.navigateByMaster = .T.
? "kept:", d.rowset.fields["ITEM"].value, d.rowset.navigateByMaster
d.rowset.navigateMaster = .T.
? "kept:", d.rowset.fields["ITEM"].value, d.rowset.navigateMaster
m.rowset.first()
? "ANN:", d.rowset.fields["ITEM"].value, d.rowset.count()
* Before masterFields the switch drops the master.
e = NEW Query("select * from orders")
e.rowset.masterRowset = m.rowset
e.rowset.navigateByMaster = .T.
? "dropped:", TYPE("e.rowset.masterRowset"), e.rowset.count(), e.rowset.navigateByMaster
* Without a master the switch is only kept.
e.rowset.navigateMaster = .T.
? "no master:", e.rowset.navigateMaster, e.rowset.count()
