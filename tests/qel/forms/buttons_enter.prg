* Enter and mnemonics on buttons. Enter on a focused push button clicks it
* (onClick, then the form's onSelection with its id); in a check box it
* moves on as Tab does while CUAENTER is off, and with it on it submits
* the form through the default button. Alt+letter presses the button whose
* text marks that letter with "&" (a check box toggles, a radio button is
* selected), a label's mnemonic moves to the control after it, and a letter
* typed on a push button is a mnemonic too.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
go = NEW PushButton(f, "go")
go.id = 7
go.move(0, 0)
box = NEW CheckBox(f, "box")
box.text = "&Box"
box.move(0, 40)
lbl = NEW TextLabel(f, "lbl")
lbl.text = "&Name"
lbl.move(0, 80)
after = NEW CheckBox(f, "after")
after.move(100, 80)
r1 = NEW RadioButton(f, "r1")
r1.move(0, 120)
r2 = NEW RadioButton(f, "r2")
r2.text = "&Second"
r2.move(0, 150)
quit = NEW PushButton(f, "quit")
quit.text = "&Quit && leave"
quit.id = 9
quit.move(0, 190)
quit.default = .T.
go.onClick = {; ? "click", this.name}
quit.onClick = {; ? "click", this.name}
f.onSelection = {|id|; ? "selection", id}
box.onChange = {; ? "box changed", this.value}
r2.onChange = {; ? "r2 changed", this.value}
f.open()
go.setFocus()
done = TESTUI("keys", "{ENTER}")
box.setFocus()
done = TESTUI("keys", "{ENTER}")
? TESTUI("focus").name
SET CUAENTER ON
box.setFocus()
done = TESTUI("keys", "{ENTER}")
? TESTUI("focus").name
SET CUAENTER OFF
done = TESTUI("keys", "{ALT-B}")
? TESTUI("focus").name, box.value
done = TESTUI("keys", "{ALT-S}")
? TESTUI("focus").name, r1.value, r2.value
done = TESTUI("keys", "{ALT-N}")
? TESTUI("focus").name
* "&&" is an ampersand, not a mnemonic; a letter no text marks does nothing.
done = TESTUI("keys", "{ALT-L}{ALT-Z}")
? TESTUI("focus").name
go.setFocus()
done = TESTUI("keys", "q")
? TESTUI("focus").name
f.close()
* A check box with a valid check keeps its click pending: leaving it asks
* the check, a refusal keeps the focus and says so once, each Tab asks
* again, and Enter does not submit the refused value.
g = NEW Form()
g.metric = 6
g.move(0, 0, 200, 200)
v = NEW CheckBox(g, "checked")
v.valid = {; ? "valid asked", this.value; return this.value = .F.}
w = NEW CheckBox(g, "next")
w.move(0, 40)
g.open()
g.onSelection = {|id|; ? "submitted", id}
done = TESTUI("click", v, 5, 5)
done = TESTUI("keys", "{TAB}")
? TESTUI("focus").name
done = TESTUI("keys", "{TAB}")
? TESTUI("focus").name
* With CUAENTER on, Enter submits the form, but not a refused value.
SET CUAENTER ON
done = TESTUI("keys", "{ENTER}")
SET CUAENTER OFF
? TESTUI("focus").name
* (a click away from the first, so that the two are not a double click)
done = TESTUI("click", v, 30, 5)
done = TESTUI("keys", "{TAB}")
? TESTUI("focus").name, v.value
g.close()
