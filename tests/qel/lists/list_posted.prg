* A submitted page names the chosen items of its lists: a ListBox makes the
* first item showing the posted text its current one (over an array and
* over a field, trailing blanks aside), a text it does not show changes
* nothing; a ComboBox takes the text as its value.
CREATE TABLE people (name CHAR(10))
USE people
APPEND BLANK
REPLACE name WITH "Ann"
APPEND BLANK
REPLACE name WITH "Bob"
APPEND BLANK
REPLACE name WITH "Cy"
USE
q = NEW Query("select * from people")
aFruit = {"pear", "apple", "fig"}
f = NEW Form()
f.fruit = NEW ListBox(f)
f.fruit.dataSource = "array aFruit"
f.fruit.onSelChange = {; ? "  selChange", this.curSel, this.value}
f.folk = NEW ListBox(f)
f.folk.dataSource = q.rowset.fields["NAME"]
f.pick = NEW ComboBox(f)
f.pick.dataSource = "list red,green,blue"
f.open()
? f.fruit.curSel, f.folk.value, f.pick.value
r = TESTUI("web", f, "submit", "F" + CHR(0) + "FRUIT=fig" + CHR(0) + "FOLK=Cy" + CHR(0) + ;
   "PICK=green" + CHR(0) + CHR(0))
x = TESTUI("pump")
? f.fruit.curSel, f.fruit.value, f.folk.value, q.rowset.fields["NAME"].value, f.pick.value
r = TESTUI("web", f, "submit", "F" + CHR(0) + "FRUIT=kiwi" + CHR(0) + "FOLK=Zed" + CHR(0) + CHR(0))
x = TESTUI("pump")
? f.fruit.curSel, f.fruit.value, f.folk.value
f.close()
q.active = .F.
