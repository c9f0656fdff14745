* A tree's items written as a program and read back: texts, order,
* nesting, check marks, bold and expanded items survive; the file name is
* never Qel; a program that does not compile adds no item.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
c = NEW TreeItem(tv, "customers")
c.text = "Customers"
o = NEW TreeItem(c, "orders")
o.text = 'Say "hi" [now]' + "'s"
o.checked = .T.
p = NEW TreeItem(c, "payments")
p.text = "Payments"
p.bold = .T.
p.image = "filename red.ico"
c.expanded = .T.
n = NEW TreeItem(tv)
* Plain leaves share a call, with and without texts of their own.
x = NEW TreeItem(n, "a1")
x = NEW TreeItem(n, "a2")
x = NEW TreeItem(n, "a3")
x.text = "Third"
x = NEW TreeItem(n, "a4")
x.text = "Fourth"
x = NEW TreeItem(n)
? tv.streamChildren("tree.prg")
h = FOPEN("tree.prg")
line = FGETS(h)
do while .not. FEOF(h) .or. len(line) > 0
  ? line
  line = FGETS(h)
enddo
FCLOSE(h)
h = FOPEN("tree.prg")
? ASC(FREAD(h, 18)), ASC(FREAD(h, 1)), ASC(FREAD(h, 1))
FCLOSE(h)
f.open()
? tv.count()
tv.releaseAllChildren()
? tv.count(), type("tv.customers")
? tv.loadChildren("tree.prg")
? tv.count(), tv.firstChild.text, tv.firstChild.nextSibling.text
c = tv.customers
? c.expanded, c.noOfChildren, c.firstChild.text, c.firstChild.checked, c.firstChild.bold
? c.firstChild.nextSibling.text, c.firstChild.nextSibling.bold, c.firstChild.nextSibling.checked, c.firstChild.nextSibling.image
x = tv.firstChild.nextSibling.firstChild
do while .not. EMPTY(x)
  ?? " " + x.name + "=" + x.text
  x = x.nextSibling
enddo
try
  tv.streamChildren("nofolder\tree.prg")
catch (exception e)
  ? e.code, e.message
endtry
* A name holding all three delimiters builds no command.
try
  tv.loadChildren("a'b" + '"' + "c].prg")
catch (exception e)
  ? e.code, e.message
endtry
* A name holding a single quote loads as well.
tv.releaseAllChildren()
? tv.loadChildren("it's.prg"), tv.count(), tv.orders.text, tv.orders.bold, tv.orders.open.level
* The compile error shows and the program ends there: no item was made.
tv.loadChildren("bad.prg")
? "not reached"
