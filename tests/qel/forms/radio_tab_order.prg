* Tab moving through a form passes a RadioButton group at its checked
* button: the focus selects the button it lands on, so landing on another
* would change the linked field as the user only went by. A group with no
* checked button is passed over; a click still selects.
CREATE TABLE people (name CHAR(10), city CHAR(10))
INSERT INTO people VALUES ('Ann', 'Denver')
q = NEW Query("select * from people")
r = q.rowset
f = NEW Form()
f.rowset = r
e = NEW EntryField(f)
e.dataLink = r.fields["name"]
b1 = NEW RadioButton(f)
b1.text = "Boston"
b1.dataLink = r.fields["city"]
b1.move(0, 2, 12, 1)
b2 = NEW RadioButton(f)
b2.text = "Denver"
b2.dataLink = r.fields["city"]
b2.move(14, 2, 12, 1)
p = NEW PushButton(f)
p.text = "OK"
p.move(0, 4, 10, 2)
u1 = NEW RadioButton(f)
u1.text = "Small"
u1.group = .T.
u1.move(0, 7, 12, 1)
u2 = NEW RadioButton(f)
u2.text = "Large"
u2.move(14, 7, 12, 1)
f.open()
u1.value = .F.
? b1.value, b2.value, u1.value, u2.value
e.setFocus()
TESTUI("keys", "Zed{TAB}")
? "tab in:", TESTUI("focus") == b2, TRIM(r.fields["city"].value), b1.value, b2.value
TESTUI("keys", "{TAB}")
? "tab on:", TESTUI("focus") == p
TESTUI("keys", "{TAB}")
? "unchecked group passed:", TESTUI("focus") == e, u1.value, u2.value
TESTUI("keys", "{SHIFT-TAB}{SHIFT-TAB}")
? "back:", TESTUI("focus") == b2, TRIM(r.fields["city"].value)
TESTUI("click", b1)
? "clicked:", b1.value, TRIM(r.fields["city"].value)
? r.save()
f.close()
q.active = .F.
USE people
LIST OFF
USE
