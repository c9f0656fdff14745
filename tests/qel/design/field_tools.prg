SET DESIGN ON
* Fields placed from the field palette: a label as wide as its caption in
* its own font and a character, a lookup field's ComboBox as wide as the
* values it shows, a number's control by its kind (read-only: an EntryField),
* the pages of two queries in name order (the form's metric is pixels).
CREATE TABLE cities (CODE CHAR(3), CITYNAME CHAR(15))
USE cities
APPEND BLANK
REPLACE CODE WITH "OSL", CITYNAME WITH "Oslo"
USE
CREATE TABLE people (NAME CHAR(20), CITY CHAR(3), AGE NUMERIC(3,0))
USE people
APPEND BLANK
REPLACE NAME WITH "Ann", CITY WITH "OSL"
USE
MODIFY FORM pad.wfm
f = TESTUI("designed")
TESTUI("dropat", f, 300, 20, "people.dbf")
TESTUI("pump")
f.PEOPLE.rowset.fields["CITY"].lookupSQL = "select * from cities"
? "fields:", TESTUI("palette", "formfield")
TESTUI("tool", "NAME")
TESTUI("click", f, 14, 22)
? "label:", f.TEXTNAME1.text, f.TEXTNAME1.width
TESTUI("tool", "CITY")
TESTUI("click", f, 14, 110)
c = TESTUI("selected", f)
o = f.&c
? "lookup:", o.className, o.width, f.ENTRYFIELDNAME1.width
? "widths in characters:", ROUND(o.width / (f.ENTRYFIELDNAME1.width / 22), 0)
* A number gets the control of its kind; read-only, an EntryField.
TESTUI("tool", "AGE")
TESTUI("click", f, 14, 150)
c = TESTUI("selected", f)
? "number:", f.&c..className
f.PEOPLE.rowset.fields["AGE"].readOnly = .T.
TESTUI("tool", "AGE")
TESTUI("click", f, 14, 190)
c = TESTUI("selected", f)
? "read-only:", f.&c..className
* A second table's query: its page comes in name order.
TESTUI("dropat", f, 300, 60, "cities.dbf")
TESTUI("pump")
? "pages:", TESTUI("pages", "formfield")
f.close()
