* Enter in an EntryField on a form with a default PushButton: with CUAENTER
* off (as it starts) it moves to the next control as Tab does, the default
* button untouched; with CUAENTER on it submits the form through the
* default button, which finds the typed text already in the field.
f = NEW Form()
e1 = NEW EntryField(f, "e1")
e1.value = ""
e2 = NEW EntryField(f, "e2")
ok = NEW PushButton(f, "ok")
ok.id = 5
ok.default = .T.
ok.onClick = {; ? "click", this.name, "[" + TRIM(e1.value) + "]"}
f.onSelection = {|id|; ? "selection", id}
f.open()
? SET("CUAENTER")
e1.setFocus()
done = TESTUI("keys", "abc{ENTER}")
? TESTUI("focus").name, TRIM(e1.value)
SET CUAENTER ON
e1.setFocus()
done = TESTUI("keys", "{CTRL-Y}xyz{ENTER}")
? TESTUI("focus").name
SET CUAENTER OFF
f.close()
