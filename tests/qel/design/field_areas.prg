SET DESIGN ON
* Without a query on the form, the field palette offers the fields of the
* tables open in the work areas, a page for each alias; a control placed
* from one is linked by "alias->field" and the saved form runs with it.
CREATE TABLE people (NAME CHAR(20), AGE NUMERIC(3,0))
USE people
APPEND BLANK
REPLACE NAME WITH "Ann", AGE WITH 41
MODIFY FORM pad.wfm
f = TESTUI("designed")
? "fields:", TESTUI("palette", "formfield"), "|", TESTUI("pages", "formfield")
TESTUI("tool", "NAME")
TESTUI("click", f, 14, 22)
c = TESTUI("selected", f)
o = f.&c
? "placed:", c, o.dataLink, o.value
TESTUI("tool", "AGE")
TESTUI("click", f, 14, 110)
c = TESTUI("selected", f)
o = f.&c
? "age:", o.className, o.dataLink
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO pad.wfm ADDITIVE
g = NEW BarForm()
g.open()
? "runs:", g.ENTRYFIELDNAME1.value, g.SPINBOXAGE1.value
g.close()
