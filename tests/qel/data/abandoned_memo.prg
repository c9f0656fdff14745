* A memo written into a row that is then abandoned goes with the row: it
* reads as stored, and the next save of the row (or of a new one) does not
* write it.
q = NEW Query("select * from notes")
r = q.rowset
m = r.fields["NOTES"]
? LEN(m.value), r.fields["NAME"].value
r.beginEdit()
m.value = REPLICATE("x", 20)
r.fields["NAME"].value = "ZZZ"
r.abandon()
? LEN(m.value), r.fields["NAME"].value, r.modified
r.beginEdit()
r.fields["NAME"].value = "AAA"
? r.save(), LEN(m.value)
r.beginAppend()
r.fields["NAME"].value = "GONE"
m.value = "never stored"
r.abandon()
r.beginAppend()
r.fields["NAME"].value = "DAN"
? r.save(), "[" + m.value + "]", r.count()
q.active = .F.
