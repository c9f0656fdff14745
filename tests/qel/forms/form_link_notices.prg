* A control whose dataLink names a table field lets its form hear that
* table's moves (onNavigate with the work area), as long as one link of the
* form names it; a link given as a Field object does not.
SET SAFETY OFF
CREATE TABLE people (name CHAR(8), paid BOOLEAN)
USE people
APPEND BLANK
REPLACE name WITH "ann", paid WITH .T.
APPEND BLANK
REPLACE name WITH "bob", paid WITH .F.
GO TOP
f = NEW Form()
f.onNavigate = {|n|; ? "navigate", n}
a = NEW CheckBox(f, "a")
a.dataLink = "people->paid"
b = NEW CheckBox(f, "b")
b.dataLink = "people->paid"
f.open()
? a.value
SKIP
done = TESTUI("pump")
? a.value
b.dataLink = ""
SKIP -1
done = TESTUI("pump")
a.dataLink = ""
SKIP
done = TESTUI("pump")
? "none"
q = NEW Query("select * from people")
c = NEW CheckBox(f, "c")
c.dataLink = q.rowset.fields["paid"]
q.rowset.next()
? "object", c.value
f.close()
