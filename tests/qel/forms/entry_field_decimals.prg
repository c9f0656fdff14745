* An EntryField bound to a numeric field of a work area shows the field's
* own width and decimals, whatever SET DECIMALS says; a variable, which has
* no width of its own, follows SET DECIMALS. Focused, the field keeps them.
CREATE TABLE "nums.dbf" (price NUMERIC(10,2), qty NUMERIC(5,0), rate NUMERIC(8,3))
USE nums
APPEND BLANK
REPLACE price WITH 12.5, qty WITH 7, rate WITH 1.25
SET DECIMALS TO 4
f = NEW Form()
a = NEW EntryField(f, "a")
a.dataLink = "price"
b = NEW EntryField(f, "b")
b.dataLink = "qty"
c = NEW EntryField(f, "c")
c.dataLink = "rate"
m = NEW EntryField(f, "m")
v = 3.5
m.dataLink = "v"
f.open()
? "[" + TESTUI("text", a) + "]", "[" + TESTUI("text", b) + "]", "[" + TESTUI("text", c) + "]", "[" + TESTUI("text", m) + "]"
c.setFocus()
? "[" + TESTUI("text", c) + "]"
TESTUI("keys", "{HOME}2{TAB}")
? rate
f.close()
USE
