* Services of a form window: Alt with a letter that no item of the form's
* bar marks goes to the form's mnemonics (a button is clicked, a check box
* toggles, a label gives the focus to the control after it; a letter that
* nothing marks only beeps), also for a form shown in the frame; onSize and onMove report the window's size
* type, size and place in the form's metric.
f = NEW Form()
f.mdi = .F.
f.text = "Services"
mb = NEW MenuBar(f)
oFile = NEW Menu(mb, "file")
oFile.text = "&File"
oQuit = NEW Menu(oFile, "quit")
b = NEW PushButton(f)
b.text = "&Save"
b.onClick = Saved
c = NEW CheckBox(f)
c.text = "&Bold"
c.top = 3
l = NEW TextLabel(f)
l.text = "&Name"
l.top = 6
e = NEW EntryField(f)
e.top = 6
e.left = 10
e.value = "abc"
e2 = NEW EntryField(f)
e2.top = 9
e2.value = "xyz"
f.open()
e2.setFocus()
TESTUI("keys", "{ALT-S}")
TESTUI("keys", "{ALT-B}")
? "bold", c.value
TESTUI("keys", "{ALT-N}")
? "focus", TESTUI("focus").name
beeps = TESTUI("beeps")
TESTUI("keys", "{ALT-Q}")
? "beeped", TESTUI("beeps") - beeps, e.value, e2.value
f.onSize = Sized
f.onMove = Moved
f.width = 50
TESTUI("pump")
f.left = 3
TESTUI("pump")
f.release()
* A form shown in the frame takes the Alt keys that no item of the frame's
* menu marks.
g = NEW Form()
z = NEW PushButton(g)
z.text = "&Zap"
z.onClick = Zapped
ge = NEW EntryField(g)
ge.top = 3
g.open()
ge.setFocus()
TESTUI("keys", "{ALT-Z}")
g.release()

PROCEDURE Saved
  ? "save clicked"
  RETURN

PROCEDURE Zapped
  ? "zap clicked"
  RETURN

PROCEDURE Sized(type, width, height)
  ? "onSize", type, width, height
  RETURN

PROCEDURE Moved(left, top)
  ? "onMove", left, top
  RETURN
