* pageNo shows the controls of the current page and hides the others;
* controls of page 0 appear on every page. The focus leaves a control that
* is hidden for the first one shown, and Tab passes over hidden controls.
f = NEW Form()
a = NEW EntryField(f)
a.pageno = 1
b = NEW EntryField(f)
b.pageno = 2
PUBLIC zv
zv = SPACE(6)
z = NEW EntryField(f)
z.dataLink = "zv"
z.pageno = 0
f.pageno = 1
f.open()
? "page 1", TESTUI("focus") == a
TESTUI("keys", "{TAB}")
? "tab", TESTUI("focus") == z
TESTUI("keys", "{TAB}")
? "tab", TESTUI("focus") == a
f.pageno = 2
? "page 2", TESTUI("focus") == b
TESTUI("keys", "{TAB}")
? "tab", TESTUI("focus") == z
TESTUI("keys", "{TAB}")
? "tab", TESTUI("focus") == b
* A text being typed into a control of every page survives the switch.
TESTUI("keys", "{TAB}abc")
f.pageno = 1
? "page 1", TESTUI("focus") == z, "[" + z.value + "]", "[" + zv + "]"
f.close()
