* Navigation through master and detail as one sequence: with
* navigateByMaster the master's moves step through the detail's rows first
* (backward from each master row's last detail row), with navigateMaster
* a detail at its end moves its master on.
USE people EXCLUSIVE
INDEX ON age TAG age
USE orders EXCLUSIVE
INDEX ON name TAG name
USE
m = NEW Query("select * from people")
d = NEW Query("select * from orders")
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "NAME"
d.rowset.navigateByMaster = .T.
DO WHILE .NOT. m.rowset.endOfSet
   ? m.rowset.fields["NAME"].value, IIF(d.rowset.endOfSet, "-", d.rowset.fields["ITEM"].value)
   m.rowset.next()
ENDDO
? "backward"
m.rowset.last()
DO WHILE .NOT. m.rowset.endOfSet
   ? m.rowset.fields["NAME"].value, IIF(d.rowset.endOfSet, "-", d.rowset.fields["ITEM"].value)
   m.rowset.next(-1)
ENDDO
? "two steps"
m.rowset.first()
? m.rowset.next(2), m.rowset.fields["NAME"].value, d.rowset.fields["ITEM"].value
* In age order BOB is the last row: the master is at its last row only
* on BOB's last order.
m.rowset.indexName = "AGE"
m.rowset.last()
? m.rowset.fields["NAME"].value, d.rowset.fields["ITEM"].value, m.rowset.atLast()
d.rowset.first()
? d.rowset.fields["ITEM"].value, m.rowset.atLast()
m.rowset.indexName = ""
d.rowset.navigateByMaster = .F.
d.rowset.navigateMaster = .T.
? "the detail moves its master"
m.rowset.first()
DO WHILE .NOT. d.rowset.endOfSet .OR. .NOT. m.rowset.endOfSet
   ? m.rowset.fields["NAME"].value, IIF(d.rowset.endOfSet, "-", d.rowset.fields["ITEM"].value)
   IF .NOT. d.rowset.next() .AND. m.rowset.endOfSet
      EXIT
   ENDIF
ENDDO
* The atFirst/atLast probe keeps a pending change and tells no one.
p = NEW Query("select * from people")
p.rowset.next()
p.rowset.onNavigate = {|how, n| QOUT("navigated", how, n)}
p.rowset.fields["NAME"].value = "ZED"
? p.rowset.atFirst(), p.rowset.atLast(), p.rowset.fields["NAME"].value, p.rowset.modified, p.rowset.state
