* A ComboBox bound to a field: a value assigned loses its trailing blanks
* and selects the item it names (else the first beginning with it);
* onChange fires before the field receives the value; typing into the
* edit part and leaving it writes the field; the styles and sizes.
CREATE TABLE people (name CHAR(10))
USE people
APPEND BLANK
REPLACE name WITH "Ann"
APPEND BLANK
REPLACE name WITH "Bob"
GO 1
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
f.cb = NEW ComboBox(f)
f.cb.move(10, 10, 150, 25)
f.cb.dataSource = "list Ann,Bob,Cyril"
f.cb.dataLink = "people->name"
f.cb.onChange = {; ? "  onChange", this.value, people->name}
f.e = NEW EntryField(f)
f.e.move(10, 100, 100, 25)
f.open()
? f.cb.value
f.cb.value = "Cy   "
? f.cb.value, people->name
f.cb.value = "Bob"
? f.cb.value, people->name
* Typing in the edit part, then Tab: the field takes the text.
f.cb.setFocus()
done = TESTUI("keys", "{END}{BACKSPACE}{BACKSPACE}{BACKSPACE}Zed{TAB}")
? "typed:", f.cb.value, people->name, TESTUI("focus") == f.e
* Styles and sizes.
? f.cb.style, f.cb.dropDownHeight > 0
f.cb.style = 2
? f.cb.style
f.cb.style = 5
? f.cb.style
f.cb.dropDownHeight = 0
? f.cb.dropDownHeight
TRY
   f.cb.dropDownWidth = 1
CATCH (Exception e)
   ? "dropDownWidth 1:", e.code
ENDTRY
f.close()
USE
