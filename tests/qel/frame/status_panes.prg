* The status bar follows the window in front: a form over a table shows
* its record state, position and rowset state panes (a form on a work
* area: the table's; a form with a rowset of its own: the rowset's), the
* frame alone the message pane. A printed form says where it went, and the
* focus coming back to the form does not wipe that out.
SET SAFETY OFF
CREATE TABLE people (name CHAR(8))
USE people
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE name WITH "p" + LTRIM(STR(i))
NEXT
GO 2
f = NEW Form("On the work area")
f.mdi = .T.
e = NEW EntryField(f)
e.dataLink = "people->name"
f.open()
? TESTUI("status")
SET PRINTER TO form.pdf
TESTUI("command", f, 2030)
? TESTUI("status")
f.close()
? TESTUI("status")
USE
q = NEW Query("select * from people")
g = NEW Form("On a rowset")
g.mdi = .T.
g.rowset = q.rowset
q.rowset.last()
g.open()
? TESTUI("status")
q.rowset.beginAppend()
? TESTUI("status")
