* EDIT and CHANGE show the current record in the form layout, EDIT
* COLUMNAR in the columnar one: a label and a linked control a field. A
* value typed and saved (the form's save command) is in the table; APPEND
* and APPEND COLUMNAR open on a new record, which saving adds and
* abandoning does not; the layout shown last is the desktop's setting.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0), member BOOLEAN)
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
APPEND BLANK
REPLACE name WITH "Cy", age WITH 50
GO 2
EDIT
f = TESTUI("focus").form
Dump(f)
* NAME has the focus: a new name, saved.
done = TESTUI("keys", "{HOME}Bea{DEL}{DEL}{DEL}")
done = TESTUI("command", f, 2155)
? RECNO(), name
f.close()
EDIT COLUMNAR
f = TESTUI("focus").form
Dump(f)
f.close()
CHANGE FIELDS age
f = TESTUI("focus").form
Dump(f)
f.close()
APPEND
f = TESTUI("focus").form
? RECCOUNT(), f.rowset.state
done = TESTUI("keys", "Dee")
done = TESTUI("command", f, 2155)
f.close()
? RECCOUNT(), name
APPEND COLUMNAR
f = TESTUI("focus").form
done = TESTUI("keys", "Eve")
done = TESTUI("command", f, 2156)
f.close()
? RECCOUNT()
LIST name, age
USE

PROCEDURE Dump(f)
   ? f.text
   c = f.first
   DO WHILE TYPE("c") == "O" .AND. .NOT. EMPTY(c)
      link = IIF(TYPE("c.dataLink") == "O", c.dataLink.fieldName, "")
      text = IIF(TYPE("c.text") == "C", c.text, "")
      ? c.className, text, c.left, c.top, c.width, c.height, link
      c = c.before
      IF c == f.first
         EXIT
      ENDIF
   ENDDO
RETURN
