* Keys and commands of a form with its own window: a menu item's shortCut
* fires its onClick and then the form's onSelection with its id (a disabled
* item fires only the latter); Apps and Shift+F10 open the form's popupMenu
* at the centre of the current control, whose chosen item runs; a command
* that reaches the form's window goes to its menus; the popupMenu's items
* take their shortcuts too.
f = NEW Form()
f.mdi = .F.
f.onSelection = Selected
mb = NEW MenuBar(f)
oFile = NEW Menu(mb, "file")
oSave = NEW Menu(oFile, "save")
oSave.shortCut = "CTRL+S"
oSave.onClick = Clicked
oQuit = NEW Menu(oFile, "quit")
oQuit.shortCut = "F7"
oQuit.onClick = Clicked
p = NEW Popup(f, "context")
oCut = NEW Menu(p, "cut")
oCut.onClick = Clicked
oCut.shortCut = "CTRL+K"
oCopy = NEW Menu(p, "copy")
oCopy.onClick = Clicked
e = NEW EntryField(f)
e.left = 10
e.top = 4
e.width = 20
e.height = 2
f.popupMenu = p
? oSave.id, oQuit.id, oCut.id, oCopy.id
f.open()
e.setFocus()
TESTUI("keys", "{CTRL-S}")
TESTUI("keys", "{F7}")
oSave.enabled = .F.
TESTUI("keys", "{CTRL-S}")
? "plain S"
TESTUI("keys", "{S}")
* A shortcut of the popupMenu's own item.
TESTUI("keys", "{CTRL-K}")
* The answers choose copy, then cut; the popup opens at the centre of the
* field's client area.
TESTUI("keys", "{APPS}")
? "at", p.left, p.top
TESTUI("keys", "{SHIFT-F10}")
* A right click on the field opens it at the click.
TESTUI("rclick", e, 3, 1)
? "at", p.left, p.top
* A popupMenu given to the open form brings its shortcuts along.
p2 = NEW Popup(f, "other")
oPrint = NEW Menu(p2, "print")
oPrint.shortCut = "CTRL+J"
oPrint.onClick = Clicked
f.popupMenu = p2
TESTUI("keys", "{CTRL-J}")
f.release()

PROCEDURE Clicked
  ? "clicked", this.name
  RETURN

PROCEDURE Selected(id)
  ? "selected", id
  RETURN
