* The test driver's clicks are a user's separate clicks however close
* together they come: two clicks on a CheckBox check and uncheck it, and
* only "dblclick" makes a double click.
f = NEW Form("Clicks")
f.metric = 6
f.cb = NEW CheckBox(f)
f.cb.text = "Paid"
f.cb.move(10, 10, 80, 20)
f.cb.onChange = {; ?? "change "}
f.cb.onLeftDblClick = {; ?? "double "}
f.open()
TESTUI("click", f.cb, 5, 5)
?? f.cb.value
?
TESTUI("click", f.cb, 5, 5)
?? f.cb.value
?
TESTUI("rclick", f.cb, 5, 5)
TESTUI("rclick", f.cb, 5, 5)
?? "two right clicks", f.cb.value
?
TESTUI("dblclick", f.cb, 5, 5)
?? f.cb.value
f.close()
