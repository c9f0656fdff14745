* A printed form shows its tree as lines of the visible items' texts,
* indented by their level.
SET PRINTER TO tree.pdf
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
c = NEW TreeItem(tv, "customers")
c.text = "Customers"
o = NEW TreeItem(c, "orders")
o.text = "Orders"
h = NEW TreeItem(o, "hidden")
h.text = "Hidden"
p = NEW TreeItem(tv, "payments")
p.text = "Payments"
c.expanded = .T.
f.open()
? f.print()
f.close()
