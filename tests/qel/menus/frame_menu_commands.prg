* Commands of the frame's menu, chosen in headless menu loops: an item's
* command fires its onClick with the item as this; the command of a
* disabled item fires none (the second loop chooses it, and nothing runs).
f = _app.frameWin
mb = NEW MenuBar(f, "main")
oFile = NEW Menu(mb, "file")
oFile.text = "&File"
oOpen = NEW Menu(oFile, "open")
oOpen.text = "&Open"
oOpen.onClick = Clicked
oSave = NEW Menu(oFile, "save")
oSave.text = "&Save"
oSave.onClick = Clicked
oSave.enabled = .F.
? oOpen.id, oSave.id
KEYBOARD "{ALT+F}"
? "queued"

PROCEDURE Clicked
  ? "clicked", this.name, this.text, this.parent.name
  KEYBOARD "{ALT+F}"
  RETURN
