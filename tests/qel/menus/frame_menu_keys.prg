* A top-level form without a menu bar of its own answers the application
* bar's keys: the bar's onInitMenu runs first, then the item's onClick; a
* key that the form's own bar holds later goes to that bar instead, and a
* shortcut the application bar gives up no longer runs its item.
mb = NEW MenuBar(_app.frameWin, "main")
mb.onInitMenu = {; ? "init application bar"}
oFile = NEW Menu(mb, "file")
oSave = NEW Menu(oFile, "save")
oSave.shortCut = "CTRL+S"
oSave.onClick = Clicked
f = NEW Form()
f.mdi = .F.
e = NEW EntryField(f)
f.open()
e.setFocus()
TESTUI("keys", "{CTRL-S}")
? "the form's own bar"
own = NEW MenuBar(f)
oOwnFile = NEW Menu(own, "file")
oOwnSave = NEW Menu(oOwnFile, "store")
oOwnSave.shortCut = "CTRL+S"
oOwnSave.onClick = Clicked
TESTUI("keys", "{CTRL-S}")
own.release()
? "the application bar again"
TESTUI("keys", "{CTRL-S}")
oSave.shortCut = ""
? "no key"
TESTUI("keys", "{CTRL-S}")
f.release()
* An MDI form without a bar of its own leaves the keys to the frame, whose
* keys follow a changed shortCut too (a letter with Ctrl, Shift up).
oSave.shortCut = "CTRL+D"
g = NEW Form()
e = NEW EntryField(g)
g.open()
e.setFocus()
? "MDI: Ctrl+D"
TESTUI("keys", "{CTRL-D}")
oSave.shortCut = "CTRL+E"
? "MDI: Ctrl+D after the change"
TESTUI("keys", "{CTRL-D}")
? "MDI: Ctrl+E"
TESTUI("keys", "{CTRL-E}")
g.release()

PROCEDURE Clicked
  ? "clicked", this.name
  RETURN
