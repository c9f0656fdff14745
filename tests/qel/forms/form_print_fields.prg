* A printed form shows its data controls as the screen does: the entry
* fields framed with their values as shown (the picture applied), the
* Editor's memo text, and the labels and texts at their places in the same
* printer font as the check boxes, not in the screen's pixel size. A text
* on the form's face colour leaves the page white.
CREATE TABLE people (name CHAR(12), paid NUMERIC(8,2), notes BLOB(10,1))
INSERT INTO people VALUES ('Ann', 1500.5, 'Pays early')
q = NEW Query("select * from people")
f = NEW Form("Ledger")
f.rowset = q.rowset
f.lName = NEW TextLabel(f)
f.lName.text = "Name:"
f.lName.move(1, 1, 10, 1)
f.eName = NEW EntryField(f)
f.eName.dataLink = q.rowset.fields["name"]
f.eName.move(12, 1, 14, 1)
f.ePaid = NEW EntryField(f)
f.ePaid.picture = "99,999.99"
f.ePaid.dataLink = q.rowset.fields["paid"]
f.ePaid.move(12, 2, 12, 1)
f.title = NEW Text(f)
f.title.text = "Heading"
f.title.move(30, 1, 20, 1)
f.box = NEW CheckBox(f)
f.box.text = "Tick"
f.box.move(12, 3, 10, 1)
f.notes = NEW Editor(f)
f.notes.dataLink = q.rowset.fields["notes"]
f.notes.move(12, 4, 30, 3)
f.open()
? f.print()
f.close()
q.active = .F.
