* The notifiees of a rowset: a detail query whose masterSource is the
* rowset reopens (its onOpen) at every notice the rowset's moves send.
* With notifyControls off only the last notice is held and refreshControls
* sends it once (27 when nothing is held).
m = NEW Query("select * from people")
r = m.rowset
d = NEW Query("select * from crew")
d.onOpen = {|| Say("detail reopened")}
d.masterSource = m
? "next"
r.next()
r.notifyControls = .F.
? "three moves held"
r.next()
r.next()
r.first()
? "refreshControls"
r.refreshControls()
? "nothing held"
r.refreshControls()
r.notifyControls = .T.
* Moving off a modified row saves it through the object's own save: an
* override answering false keeps the rowset where it was.
r.save = {|| Refuse("own save")}
r.fields["AGE"].value = 90
? r.next(), r.fields["NAME"].value, r.modified
r.abandon()

FUNCTION Say(a, b, c)
   IF PCOUNT() = 1
      ? a
   ELSEIF PCOUNT() = 2
      ? a, b
   ELSE
      ? a, b, c
   ENDIF
RETURN .T.

FUNCTION Refuse(a)
   ? a
RETURN .F.
