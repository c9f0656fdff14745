* Menus of a form: the names its constructors give, a popup opened as a
* context menu and answered by the menu loop (its item's onClick, then the
* form's onSelection with the id; a disabled item fires only the latter),
* an onInitMenu handler that fails or releases its own popup.
f = NEW Form()
f.menu1 = 1
f.menu2 = 2
f.onSelection = Selected
plain = NEW Menu(f)
? plain.name, TYPE("f.menu3"), plain.text
mb = NEW MenuBar(f)
oFile = NEW Menu(mb, "file")
mb2 = NEW MenuBar(f)
? mb.name, mb2.name, TYPE("f.menubar1"), TYPE("f.menubar2"), TYPE("mb.file")
oNew = NEW Menu(mb2, "new")
p1 = NEW Popup(f)
p2 = NEW Popup(f, "context")
? p1.name, p2.name, p1.parent.className, p1.alignment, p1.trackRight, p1.left
oCut = NEW Menu(p2, "cut")
oCopy = NEW Menu(p2, "copy")
oCopy.onClick = Clicked
oCut.onClick = Clicked
oCut.enabled = .F.
oCopy.checked = .T.
? oCut.id, oCopy.id, oCopy.checked, p2.id
* Without a window the popup shows nothing.
? p2.open()
f.open()
p2.left = 10
p2.top = 5
p2.alignment = 2
? "shown", p2.open() <> 0
x = INKEY(0.05)
? "shown", p2.open() <> 0
x = INKEY(0.05)
* An error of onInitMenu does not keep the popup from opening: it is
* raised once the popup has closed.
p2.onInitMenu = {|| nosuchvar}
TRY
  ? "after an error", p2.open()
  x = INKEY(0.05)
  ? "not raised"
CATCH (Exception x)
  ? "raised after the popup", x.code
ENDTRY
p2.onInitMenu = NULL
* The form's popupMenu lets go of a popup that is released.
oSpare = NEW Popup(f, "spare")
f.popupMenu = oSpare
? f.popupMenu.name
oSpare.release()
? TYPE("f.popupMenu"), f.popupMenu == NULL
* A popup that its onInitMenu releases is not shown.
p1.onInitMenu = {|| this.release()}
? "released", p1.open(), TYPE("f.popup1")
TRY
  p2.alignment = 3
CATCH (Exception e)
  ? e.code, p2.alignment
ENDTRY
* The form's menus end with the form, also the items a program keeps.
f.release()
f = NULL
TRY
  oCopy.text = "after"
CATCH (Exception e)
  ? "released with the form", e.code
ENDTRY
TRY
  ? p2.open()
CATCH (Exception e)
  ? "released with the form", e.code
ENDTRY

PROCEDURE Clicked
  ? "clicked", this.name, this.parent.name
  RETURN

PROCEDURE Selected(id)
  ? "selected", id
  RETURN
