* Mnemonics of a running form: Alt and the letter a caption marks with "&"
* press that button (onClick fires, a CheckBox toggles its value) or, for
* a TextLabel, move the focus to the control after it; "&&" marks nothing.
f = NEW Form("Keys")
f.metric = 6
f.save = NEW PushButton(f)
f.save.text = "&Save"
f.save.move(10, 10, 80, 24)
f.save.onClick = Saved
f.lbl = NEW TextLabel(f)
f.lbl.text = "&Name"
f.lbl.move(10, 40, 60, 20)
f.name = NEW EntryField(f)
f.name.move(80, 40, 100, 20)
f.bold = NEW CheckBox(f)
f.bold.text = "&Bold"
f.bold.move(10, 70, 80, 20)
f.amp = NEW PushButton(f)
f.amp.text = "A&&Z"
f.amp.move(10, 100, 80, 24)
f.amp.onClick = Saved
f.open()
? TESTUI("focus") == f.save
TESTUI("keys", "{ALT-N}")
? TESTUI("focus") == f.name
TESTUI("keys", "{ALT-S}")
? f.bold.value
TESTUI("keys", "{ALT-B}")
? f.bold.value
TESTUI("keys", "{ALT-B}")
? f.bold.value
TESTUI("keys", "{ALT-Z}")
f.close()

PROCEDURE Saved
  ? "clicked", this.name
