* A form's menu bar keeps its edit items in step with the focused control
* when it opens: Cut and Copy only with text selected, Paste only with text
* on the clipboard; the command of an edit item runs on the field first,
* then reaches the item's onClick and the form's onSelection. An error of
* the bar's onInitMenu does not break the menu loop: it is raised once
* afterwards.
f = NEW Form()
f.mdi = .F.
f.onSelection = Selected
mb = NEW MenuBar(f)
oEdit = NEW Menu(mb, "edit")
oEdit.text = "&Edit"
oCut = NEW Menu(oEdit, "cut")
oCopy = NEW Menu(oEdit, "copy")
oPaste = NEW Menu(oEdit, "paste")
oCopy.onClick = Clicked
mb.editCutMenu = oCut
mb.editCopyMenu = oCopy
mb.editPasteMenu = oPaste
e = NEW EntryField(f)
e.value = "hello"
e2 = NEW EntryField(f)
e2.top = 3
e2.value = SPACE(5)
? oCut.id, oCopy.id, oPaste.id
f.open()
e.setFocus()
TESTUI("keys", "{END}")
TESTUI("keys", "{ALT-E}")
? "nothing selected", oCut.enabled, oCopy.enabled, oPaste.enabled
TESTUI("keys", "{HOME}{SHIFT-END}")
* The answer chooses Copy.
TESTUI("keys", "{ALT-E}")
? "all selected", oCut.enabled, oCopy.enabled, oPaste.enabled
* The copy reached the field: its text pastes into the other one.
e2.setFocus()
TESTUI("keys", "{HOME}{CTRL-V}")
TESTUI("keys", "{ALT-E}")
? "text on the clipboard", oPaste.enabled
e.setFocus()
? e2.value
mb.onInitMenu = {|| nosuchvar}
TRY
  TESTUI("keys", "{ALT-E}")
  ? "not raised"
CATCH (Exception x)
  ? "raised after the menu", x.code
ENDTRY
TESTUI("pump")
? "raised once"
* A form left open with its menus at the end of the program goes with them.

PROCEDURE Clicked
  ? "clicked", this.name
  RETURN

PROCEDURE Selected(id)
  ? "selected", id
  RETURN
