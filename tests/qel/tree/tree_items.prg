* A tree built before its form opens: defaults, names, texts, nesting,
* check boxes, release, and what the window reports once it is made.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
? tv.hasLines, tv.hasButtons, tv.linesAtRoot, tv.allowEditLabels, tv.allowEditTree
? tv.trackSelect, tv.toolTips, tv.showSelAlways
? tv.checkBoxes, tv.disablePopup, tv.imageScaleToFont, tv.indent, tv.imageSize
? tv.count(), tv.visibleCount()
a = NEW TreeItem(tv)
? a.name, a.text, a.level, a.noOfChildren, a.firstChild
c = NEW TreeItem(tv, "customers")
c.text = "Customers"
o = NEW TreeItem(c, "orders")
o.text = "Orders"
o.checked = .T.
p = NEW TreeItem(c, "payments")
p.text = "Payments"
p.bold = .T.
? o.level, o.checked, type("tv.customers"), tv.customers.orders.text
? NEW TreeItem(5)
try
  x = NEW TreeItem()
catch (exception e)
  ? e.code, e.message
endtry
try
  x = NEW TreeView()
catch (exception e)
  ? e.code, e.message
endtry
try
  x = NEW TreeItem(tv, "abcdefghijabcdefghijabcdefghijabcd")
catch (exception e)
  ? e.code
endtry
f.open()
? tv.count(), tv.firstChild.text, tv.firstChild.nextSibling.text, c.noOfChildren
? c.firstChild.text, c.firstChild.nextSibling.text, o.parent.text, o.prevSibling
? tv.selected
c.expanded = .T.
? tv.visibleCount() > 4, c.expanded
* Releasing a branch takes its items out and clears the parent's property.
p.release()
? tv.count(), c.noOfChildren, type("c.payments")
* Its object reads as released from then on.
try
  p.release()
catch (exception e)
  ? e.message
endtry
? tv.count()
tv.releaseAllChildren()
? tv.count(), tv.firstChild
f.close()
