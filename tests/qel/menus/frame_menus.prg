* A program's menus on the application frame: the bar and its items with
* their names, texts and command ids, the rules of checked, separator and
* before, moving an item, renaming it, and what the constructors and the
* properties refuse.
f = _app.frameWin
mb = NEW MenuBar(f, "main")
? mb.className, mb.baseClassName, mb.name, mb.id, mb.parent.className
oFile = NEW Menu(mb, "file")
? oFile.name, oFile.text, oFile.id, TYPE("mb.file"), mb.file.text
oFile.text = "&File"
oOpen = NEW Menu(oFile, "open")
oOpen.text = "&Open"
oOpen.shortCut = "CTRL+O"
oSave = NEW Menu(oFile, "save")
? oOpen.id, oSave.id, oOpen.parent.name, oOpen.shortCut, oOpen.enabled
* before: the next item, the first after the last.
? oOpen.before.name, oSave.before.name
* checked reads false for a bar's own items and for the root.
oOpen.checked = .T.
oFile.checked = .T.
mb.checked = .T.
? oOpen.checked, oFile.checked
oLine = NEW Menu(oFile)
oLine.separator = .T.
oFile.separator = .T.
? oLine.separator, oFile.separator, oLine.text
* Names: the member of the parent that holds the item; a new name moves it.
oOpen.name = "OPEN"
? oOpen.name, TYPE("oFile.open")
oOpen.name = "opener"
? oOpen.name, TYPE("oFile.open"), TYPE("oFile.opener"), oFile.opener.text
* An unnamed item is no member: it reads "root".
? oLine.name, TYPE("oFile.menu1")
* Moving an item under another parent.
oHelp = NEW Menu(mb, "help")
oSave.parent = oHelp
? oSave.parent.name, TYPE("oHelp.save"), TYPE("oFile.save"), oSave.before.name
* The window item must be a menu and an item of this bar.
mb.windowMenu = oHelp
? mb.windowMenu.name, TYPE("mb.editCopyMenu")
mb.editCopyMenu = oOpen
? mb.editCopyMenu.name
mb.editCopyMenu = NULL
? TYPE("mb.editCopyMenu"), mb.editCopyMenu == NULL
oQuit = NEW Menu(oFile, "quit")
* Refusals: each leaves what was there.
FOR i = 1 TO 12
  TRY
    DO CASE
      CASE i = 1
        x = NEW Menu()
      CASE i = 2
        x = NEW Menu(mb, "a", "b")
      CASE i = 3
        x = NEW Menu(1)
      CASE i = 4
        x = NEW Popup(f)
      CASE i = 5
        x = NEW MenuBar(NEW Object())
      CASE i = 6
        oOpen.name = "1x"
      CASE i = 7
        oOpen.name = "quit"
      CASE i = 8
        oOpen.shortCut = "foo+bar"
      CASE i = 9
        mb.windowMenu = NEW Object()
      CASE i = 10
        mb.windowMenu = oOpen
      CASE i = 11
        x = NEW Menu(oFile, "opener")
      CASE i = 12
        oOpen.id = 5
    ENDCASE
    ? i, "accepted"
  CATCH (Exception e)
    ? i, e.code, e.message
  ENDTRY
NEXT
? oOpen.name, oOpen.shortCut, mb.windowMenu.name, TYPE("oFile.line")
* Releasing an item takes it from its parent.
saveId = oSave.id
? oSave.release()
? TYPE("oHelp.save")
* Command ids of the frame's items run on from one counter.
oMore = NEW Menu(oHelp, "more")
? oMore.id > saveId
* A plain Menu on the frame replaces the bar; a root is its own before.
plain = NEW Menu(f)
? plain.name, plain.before.name, plain.text, plain.checked, TYPE("f.main")
