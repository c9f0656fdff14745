* A running tree's events: a click on an item's check box toggles it,
* selects the item and fires onCheckBoxClick; Space toggles without an
* event; canExpand and canChange may refuse; Insert and Delete edit the
* tree only while allowEditTree is on.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
tv.checkBoxes = .T.
a = NEW TreeItem(tv, "a")
b = NEW TreeItem(tv, "b")
b1 = NEW TreeItem(b, "b1")
tv.onCheckBoxClick = {; ? "checked", this.selected.text, this.selected.checked}
tv.onChange = {; ? "changed to", this.selected.text}
tv.onExpand = {; ? "expanded"}
f.open()
tv.setFocus()
* The box of the first row lies one indent from the left.
done = TESTUI("click", tv, 27, 9)
? a.checked
a.select()
done = TESTUI("keys", " ")
? a.checked
* canExpand refusing keeps b collapsed.
tv.canExpand = {|| .F.}
b.expanded = .T.
b.select()
done = TESTUI("keys", "{RIGHT}")
? b.noOfChildren, b.expanded
tv.canExpand = {|| .T.}
done = TESTUI("keys", "{RIGHT}")
? b.expanded
* canChange refusing keeps the selection.
tv.canChange = {|| .F.}
done = TESTUI("keys", "{UP}")
? tv.selected.text
tv.canChange = NULL
* Insert makes an item under the selected one, Delete releases a branch.
tv.allowEditTree = .F.
done = TESTUI("keys", "{INS}")
? tv.count()
tv.allowEditTree = .T.
done = TESTUI("keys", "{INS}")
? tv.count(), b.noOfChildren, type("b.treeitem1")
b.select()
done = TESTUI("keys", "{DEL}")
? tv.count(), type("tv.b")
* A label edit ended empty changes nothing; onEditLabel's answer renames.
a.select()
done = TESTUI("keys", "{F2}")
done = TESTUI("keys", "{BACKSPACE}{ENTER}")
? a.text
tv.onEditLabel = {|text|; ? "edited", text; return "New"}
done = TESTUI("keys", "{F2}")
done = TESTUI("keys", "Old{ENTER}")
? a.text, tv.selected.text
* A click right of a row's label misses it: the selection stays while the
* form runs; a click on the label selects.
tv.onChange = NULL
c = NEW TreeItem(tv, "c")
c.select()
done = TESTUI("click", tv, 200, 9)
? "right of a", tv.selected.text
done = TESTUI("click", tv, 45, 9)
? "on a", tv.selected.text
f.close()
