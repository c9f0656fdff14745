* The tree's own popup while its form runs: a right click selects the item
* under the pointer and opens the menu, whose commands insert an item under
* it, delete it and edit its label; with disablePopup or without
* allowEditTree the tree opens no menu of its own. The context-menu key
* opens it at the tree's centre; without a selection, deleting and editing
* a label are greyed and do nothing.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
a = NEW TreeItem(tv, "a")
b = NEW TreeItem(tv, "b")
c = NEW TreeItem(tv, "c")
f.open()
done = TESTUI("rclick", tv, 24, 26)
? tv.count(), b.noOfChildren, type("b.treeitem1")
done = TESTUI("rclick", tv, 24, 43)
? tv.count(), type("tv.c"), type("tv.selected")
done = TESTUI("rclick", tv, 24, 9)
done = TESTUI("keys", "First{ENTER}")
? a.text
tv.disablePopup = .T.
done = TESTUI("rclick", tv, 24, 9)
tv.disablePopup = .F.
tv.allowEditTree = .F.
done = TESTUI("rclick", tv, 24, 9)
? tv.count()
tv.allowEditTree = .T.
TESTUI("click", tv)
done = TESTUI("keys", "{APPS}")
? "key", tv.count()
* Without a selection (an empty tree) delete is greyed.
tv.releaseAllChildren()
done = TESTUI("keys", "{APPS}")
? "greyed", tv.count()
f.close()
