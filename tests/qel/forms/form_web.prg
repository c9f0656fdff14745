* A form driven as the web link drives it. Sent without a web link it
* writes nothing, but preRender fires. Posted values reach its controls,
* and then its folder (that of the program that made it, sub\) becomes the
* folder tables open from. Closing the page fires onClose and runs it at
* once, before the program goes on.
PUBLIC f
DO sub\mk
f.cash = NEW RadioButton(f)
f.cash.groupName = "PAY"
f.card = NEW RadioButton(f)
f.card.groupName = "PAY"
f.late = NEW EntryField(f)
f.late.value = .F.
f.paid = NEW EntryField(f)
f.paid.value = .F.
f.preRender = {; ? "preRender"}
f.onClose = {; ? "onClose"}
f.open()
? TESTUI("web", f, "send")
CREATE TABLE t (v CHAR(4))
INSERT INTO t VALUES ("root")
CREATE TABLE sub\t (v CHAR(4))
INSERT INTO "sub\t" VALUES ("sub")
CLOSE TABLES
USE t
? v
USE
? f.cash.value, f.card.value
r = TESTUI("web", f, "submit", "Orders" + CHR(0) + "NAME=Ann" + CHR(0) + "RadioPAY=CARD" + CHR(0) + ;
   "LATE=.F." + CHR(0) + "PAID=y" + CHR(0) + CHR(0))
? r == NULL, f.name.value, f.cash.value, f.card.value, f.late.value, f.paid.value
USE t
? v
USE
TESTUI("web", f, "close")
? "after the page closed"
f.onClose = NULL
f.close()
