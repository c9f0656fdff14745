* How a tree looks: lines, buttons, check boxes, the items' own pictures
* and bold text (measured in its bold face, so nothing is cut), compared
* with stored pictures; a row wider than the window brings the horizontal
* bar and more rows than fit the vertical one, and both scroll the rows.
f = NEW Form()
f.metric = 6
f.move(0, 0, 220, 200)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 200, 180)
tv.checkBoxes = .T.
c = NEW TreeItem(tv, "customers")
c.text = "Customers"
c.image = "filename red.ico"
o = NEW TreeItem(c, "orders")
o.text = "Orders"
o.checked = .T.
o.image = "filename blue.ico"
l = NEW TreeItem(o, "lines")
l.text = "Lines"
p = NEW TreeItem(c, "parts")
p.text = "Parts"
p.bold = .T.
s = NEW TreeItem(tv, "suppliers")
s.text = "Suppliers"
x = NEW TreeItem(s)
c.expanded = .T.
o.expanded = .T.
f.open()
TESTUI("snapshot", f, "tree.png")
* What the program prints shows on the frame behind: it is printed at the end.
lines = NEW Array()
lines.add("tree " + ltrim(str(TESTUI("compare", "tree.png", "golden_tree.png", 16))))
f.close()
* A bold row wider than the window and eight rows in a window of six.
tv.checkBoxes = .F.
tv.releaseAllChildren()
tv.height = 120
c = NEW TreeItem(tv, "customers")
c.text = "Customers and all their addresses"
c.bold = .T.
for i = 1 to 8
  x = NEW TreeItem(c)
next
c.expanded = .T.
f.open()
TESTUI("snapshot", f, "bars.png")
lines.add("bars " + ltrim(str(TESTUI("compare", "bars.png", "golden_bars.png", 16))))
* A style store: the rows lose their lines, the window keeps its bars.
tv.hasLines = .F.
TESTUI("snapshot", f, "style.png")
lines.add("style store " + ltrim(str(TESTUI("compare", "style.png", "golden_style.png", 16))))
tv.hasLines = .T.
* The right arrow of the horizontal bar moves the rows left by an indent
* a click.
for i = 1 to 3
  TESTUI("click", tv, 172, 108)
next
TESTUI("snapshot", f, "right.png")
lines.add("right " + ltrim(str(TESTUI("compare", "right.png", "golden_right.png", 16))) + " " + tv.firstVisibleChild.text)
* The down arrow of the vertical bar moves the rows up; the wide row is
* gone from the window, and so is the horizontal bar.
TESTUI("click", tv, 188, 95)
TESTUI("click", tv, 188, 95)
lines.add("down " + tv.firstVisibleChild.text + " " + ltrim(str(tv.visibleCount())))
TESTUI("snapshot", f, "down.png")
lines.add("down picture " + ltrim(str(TESTUI("compare", "down.png", "golden_down.png", 16))))
f.close()
for i = 1 to lines.size
  ? lines[i]
next
