* Buttons bound to a table: a check box on a logical field shows it and
* writes T or F back when clicked; it refuses a character field (163) and
* stays unlinked; a radio button on a character field is checked while the
* field starts with its text, "&" markers left out.
CREATE TABLE people (name CHAR(8), paid BOOLEAN, colour CHAR(6))
USE people
APPEND BLANK
REPLACE name WITH "ann", paid WITH .F., colour WITH "Red"
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
c = NEW CheckBox(f)
c.dataLink = "people->paid"
? c.dataLink, c.value
TRY
   b = NEW CheckBox(f)
   b.move(0, 100)
   b.dataLink = "people->colour"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? b.dataLink == ""
red = NEW RadioButton(f)
red.text = "&Red"
red.move(100, 0)
blue = NEW RadioButton(f)
blue.text = "Blue"
blue.move(100, 30)
red.dataLink = "people->colour"
blue.dataLink = "people->colour"
c.onChange = {; ? "changed", this.value}
f.onChange = {; ? "form changed"}
f.open()
? red.value, blue.value
done = TESTUI("click", c)
? c.value, people->paid
done = TESTUI("click", blue)
? red.value, blue.value, people->colour
f.close()
USE
* What the clicks wrote is in the table file.
USE people
? paid, colour
USE
