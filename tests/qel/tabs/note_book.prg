* A NoteBook: a tab control whose tabs page the controls made in it (their
* pageno). A new one has two tabs (the strings "Page 1" and "Page 2") and
* curSel 1. A click on a tab asks canSelChange with the page clicked
* (a logical false keeps the page, and no onSelChange fires), then the
* page's controls show and onSelChange fires; a key other than the arrows,
* Home and End passes the last page pointed at. Assigning curSel turns the
* page without asking; out of range it raises 192 while the form runs. An
* element "caption|FILENAME icon" gives its tab an icon. A notebook takes
* no subform (127), and controls anchored to its top start below all its
* rows of tabs.
f = NEW Form("Notes")
f.metric = 6
f.move(0, 0, 400, 300)
nb = NEW NoteBook(f, "book")
nb.move(10, 10, 300, 200)
? nb.curSel, nb.dataSource, nb.className, nb.buttons, nb.multiple, nb.visualStyle, nb.focus
e1 = NEW EntryField(nb, "one")
e1.move(10, 40, 80, 20)
e2 = NEW EntryField(nb, "two")
e2.move(10, 40, 80, 20)
e2.pageno = 2
log = ""
allow = .T.
nb.canSelChange = {|n|; log = log + "ask" + LTRIM(STR(n)) + " "; return allow}
nb.onSelChange = {; log = log + "sel" + LTRIM(STR(this.curSel)) + " "}
f.open()
TESTUI("pump")
? "open", nb.curSel, e1.visible, TESTUI("shown", e1), TESTUI("shown", e2)
* a refused click keeps page 1
allow = .F.
TESTUI("click", nb, 60, 10)
TESTUI("pump")
? "refused", nb.curSel, TESTUI("shown", e1), TESTUI("shown", e2), log
log = ""
allow = .T.
TESTUI("click", nb, 60, 10)
TESTUI("pump")
? "clicked", nb.curSel, TESTUI("shown", e1), TESTUI("shown", e2), log
* Home points at page 1; Down turns the page too, passing that page again
log = ""
TESTUI("keys", "{HOME}")
TESTUI("keys", "{RIGHT}")
TESTUI("keys", "{UP}")
? "keys", nb.curSel, log
* a program's page: no question
log = ""
nb.curSel = 2
TESTUI("pump")
? "assigned", nb.curSel, TESTUI("shown", e1), TESTUI("shown", e2), log
TRY
   nb.curSel = 3
CATCH (Exception e)
   ? "range", e.code, nb.curSel
ENDTRY
TRY
   s = NEW SubForm(nb)
CATCH (Exception e)
   ? "subform", e.code
ENDTRY
* captions and icons
* an icon that does not load: its tab has none, every tab is there, then its error
TRY
   nb.dataSource = 'ARRAY {"Orders|FILENAME orders.ico", "Plain", "No|FILENAME missing.ico"}'
CATCH (Exception e)
   ? "icons", e.code, e.message
ENDTRY
nb.curSel = 3
? nb.curSel, nb.dataSource
nb.dataSource = 'ARRAY {"Orders|FILENAME orders.ico", "Plain"}'
TESTUI("pump")
? "icon", TESTUI("pixel", nb, 18, 22)
f.close()

* two rows of tabs: a control anchored to the top starts below both
g = NEW Form("Rows")
g.metric = 6
g.move(0, 0, 300, 200)
rows = NEW NoteBook(g)
rows.move(0, 0, 200, 150)
rows.multiple = .T.
rows.dataSource = 'ARRAY {"January", "February", "March", "April", "May"}'
top = NEW Text(rows, "head")
top.anchor = 2
top.height = 20
g.open()
TESTUI("pump")
? "rows", top.top > 40, top.top, top.width
rows.multiple = .F.
TESTUI("pump")
? "one row", top.top
g.close()

* colorNormal fills the pages' area below the tabs (the tab strip keeps
* the button face); without it the area is the button face too.
h = NEW Form("Colours")
h.metric = 6
h.move(0, 0, 300, 200)
book = NEW NoteBook(h)
book.move(0, 0, 200, 150)
book.dataSource = 'ARRAY {"One", "Two"}'
book.colorNormal = "R/R"
h.open()
TESTUI("pump")
? "area", TESTUI("pixel", book, 100, 100), "strip", TESTUI("pixel", book, 190, 5)
book.colorNormal = ""
TESTUI("pump")
? "plain", TESTUI("pixel", book, 100, 100)
h.close()
