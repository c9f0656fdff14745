SET CENTURY OFF
* A form's query is saved as a data object: made without an argument and
* given its parent by assignment, before the form's rowset line; the saved
* file runs again into a form over the same rows.
f = NEW Form()
f.text = "People"
f.QUERY1 = NEW Query()
f.QUERY1.parent = f
f.QUERY1.sql = "select * from people"
f.QUERY1.active = .T.
f.rowset = f.QUERY1.rowset
f.NAME1 = NEW EntryField(f)
f.NAME1.dataLink = f.QUERY1.rowset.fields[1]
d = NEW Designer(f, "people.wfm")
? d.save()
h = NEW File()
h.open("people.wfm")
DO WHILE .NOT. h.eof()
   l = h.gets()
   IF "QUERY1" $ UPPER(l) .OR. "rowset" $ l .OR. "sql" $ l .OR. "active" $ l
      ? "|" + l
   ENDIF
ENDDO
h.close()
SET PROCEDURE TO people.wfm ADDITIVE
g = NEW peopleForm()
? g.QUERY1.sql, g.QUERY1.active, g.rowset == g.QUERY1.rowset, g.rowset.fields[1].value
