* A running form's key map follows its menus: a shortCut changed or cleared
* while the form is open takes the item's old key away (and gives it the
* new one); the bar's onInitMenu runs before any menu key, and a key the bar
* does not hold goes to the popupMenu's item; a popupMenu taken from the
* form takes its keys along.
f = NEW Form()
f.mdi = .F.
mb = NEW MenuBar(f)
mb.onInitMenu = Inited
oFile = NEW Menu(mb, "file")
oSave = NEW Menu(oFile, "save")
oSave.shortCut = "CTRL+S"
oSave.onClick = Clicked
p = NEW Popup(f, "context")
oCut = NEW Menu(p, "cut")
oCut.shortCut = "CTRL+K"
oCut.onClick = Clicked
f.popupMenu = p
e = NEW EntryField(f)
f.open()
e.setFocus()
TESTUI("keys", "{CTRL-S}")
TESTUI("keys", "{CTRL-K}")
oSave.shortCut = "CTRL+T"
? "after the change: Ctrl+S"
TESTUI("keys", "{CTRL-S}")
? "Ctrl+T"
TESTUI("keys", "{CTRL-T}")
oCut.shortCut = ""
? "cut without a key"
TESTUI("keys", "{CTRL-K}")
oCopy = NEW Menu(p, "copy")
oCopy.shortCut = "CTRL+J"
oCopy.onClick = Clicked
? "Ctrl+J"
TESTUI("keys", "{CTRL-J}")
f.popupMenu = NULL
? "no popupMenu: Ctrl+J"
TESTUI("keys", "{CTRL-J}")
f.release()

PROCEDURE Clicked
  ? "clicked", this.name
  RETURN

PROCEDURE Inited
  ? "init"
  RETURN
