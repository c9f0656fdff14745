* A printed form shows a sorted ListBox's rows in their order, as large
* on the page as on the screen (the rows are scaled from screen pixels to
* the printer's).
SET PRINTER TO lb.pdf
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
aFruit = {"pear", "apple", "fig"}
f.lb = NEW ListBox(f)
f.lb.move(10, 10, 150, 120)
f.lb.dataSource = "array aFruit"
f.lb.sorted = .T.
f.open()
? f.print()
f.close()
