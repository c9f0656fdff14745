* A form's rowset: canNavigate answering false vetoes a move, a number does
* not; onNavigate gets 0 for a rowset without a work area; an appended row
* fires onAppend; a new rowset leaves the old one without the form.
CREATE TABLE pair (name CHAR(6))
INSERT INTO pair VALUES ('ann')
INSERT INTO pair VALUES ('bob')
q = NEW Query()
q.sql = "SELECT * FROM pair"
q.active = .T.
r = q.rowset
f = NEW Form()
f.rowset = r
f.canNavigate = {|n| .F.}
f.onNavigate = {|n|; ? "navigated", n}
f.onAppend = {; ? "appended"}
f.open()
? f.rowset == r
? "vetoed", r.next(), r.fields["name"].value
f.canNavigate = {|n| 1}
? "moved", r.next(), r.fields["name"].value
r.beginAppend()
r.fields["name"].value = "cid"
? "saved", r.save()
q2 = NEW Query()
q2.sql = "SELECT * FROM pair"
q2.active = .T.
f.rowset = q2.rowset
f.canNavigate = {|n| .F.}
? "old rowset free", r.first(), r.fields["name"].value
f.close()
