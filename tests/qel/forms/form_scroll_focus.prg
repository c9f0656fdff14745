* A control that gets the focus outside the visible part of a scrolled form
* (scrollBar 1 or 2) is scrolled into view: one below with its bottom edge at
* the bottom of the client area, one above with its top edge at the top.
* With scrollBar 0 nothing scrolls.
f = NEW Form()
f.metric = 6
f.scrollBar = 2
f.move(0, 0, 200, 150)
a = NEW EntryField(f)
a.move(10, 10, 50, 20)
b = NEW EntryField(f)
b.move(10, 300, 50, 20)
f.open()
b.setFocus()
? "below", f.scrollVOffset
a.setFocus()
? "above", f.scrollVOffset
f.scrollBar = 0
b.setFocus()
? "none", f.scrollVOffset
f.close()
