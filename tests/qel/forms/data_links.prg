* What dataLink takes: a field name (read back as its text), a Field
* object (read back as the object), "" to end the link; a text that names
* nothing raises 63 and keeps the old link, a number 163, an object that is
* no Field 388. A linked Field's own properties go over to the control: a
* logical from "true"/"false" (any other text leaves it), a text as it
* stands, a number from the value of its text.
SET SAFETY OFF
CREATE TABLE people (name CHAR(8), paid BOOLEAN, colour CHAR(6))
USE people
APPEND BLANK
REPLACE name WITH "ann", paid WITH .T., colour WITH "Red"
USE
q = NEW Query("select * from people")
fld = q.rowset.fields["paid"]
fld.enabled = "false"
fld.visible = "maybe"
fld.colorNormal = "R/W"
fld.width = "40+2"
fld.height = "{|| 1}"
f = NEW Form()
c = NEW CheckBox(f)
c.dataLink = fld
? c.dataLink == fld, c.value
? c.enabled, c.visible, c.colorNormal, c.width, c.height
c.dataLink = ""
? "[" + c.dataLink + "]"
USE people
c.dataLink = "people->paid"
TRY
   c.dataLink = "1+"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? c.dataLink
TRY
   c.dataLink = 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   c.dataLink = f
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? c.dataLink
USE
