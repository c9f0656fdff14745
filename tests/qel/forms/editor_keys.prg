* Editing with the keyboard: the text typed into an Editor bound to a memo
* field is written back when the Editor is left (onChange after the write)
* and the rowset saves it; the focused Editor paints in colorHighLight, the
* other one in colorNormal. Command 2056 writes the text into the file the
* dialog names, 2055 inserts one at the caret; 2055 needs modify. Typing
* into a read-only file shows one message and changes nothing.
CREATE TABLE notes (id NUMERIC(3), body BLOB(10,1))
INSERT INTO notes VALUES (1, 'first line')
q = NEW Query()
q.sql = "select * from notes"
q.active = .T.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.move(0, 0, 200, 80)
e.dataLink = q.rowset.fields["body"]
e.onChange = {; ? "changed"}
e.colorNormal = "black/white"
e.colorHighLight = "white/blue"
x = NEW EntryField(f)
x.top = 100
f.open()
TESTUI("pump")
? TESTUI("focus") == e, e.value, TESTUI("pixel", e, 150, 60)
TESTUI("keys", "{CTRL-END}{ENTER}second line{ENTER}{TAB}")
? TESTUI("focus") == x, TESTUI("pixel", e, 150, 60)
? q.rowset.fields["body"].value == "first line" + CHR(13) + CHR(10) + "second line"
? q.rowset.save()
TESTUI("keys", "{SHIFT-TAB}")
? TESTUI("enabled", 2055), TESTUI("enabled", 2056)
TESTUI("command", 2056)
TESTUI("keys", "{CTRL-END}")
TESTUI("command", 2055)
? e.value == "first line" + CHR(13) + CHR(10) + "second lineinserted "
e.modify = .F.
? TESTUI("enabled", 2055), TESTUI("enabled", 2056)
e.modify = .T.
RUN chmod 444 ro.txt
e.dataLink = "filename ro.txt"
TESTUI("keys", "x")
? e.value, e.modify, TESTUI("enabled", 2055)
f.close()
q.active = .F.
