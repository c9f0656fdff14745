* A Grid with columns a program defined is saved as it shows: its link to
* the query, then each column made, bound and set up (width, editor type,
* heading), and the saved form shows the same columns.
CREATE TABLE crew (name CHAR(10), age NUMERIC(3))
USE crew
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
f = NEW Form()
f.q = NEW Query()
f.q.parent = f
f.q.sql = "select * from crew"
f.q.active = .T.
f.g = NEW Grid(f)
f.g.dataLink = f.q.rowset
f.g.columns["YEARS"] = NEW GridColumn(f.g)
f.g.columns["YEARS"].dataLink = f.q.rowset.fields["age"]
f.g.columns["YEARS"].width = 12
f.g.columns["YEARS"].headingControl.value = "Years"
f.g.columns["WHO"] = NEW GridColumn(f.g)
f.g.columns["WHO"].dataLink = f.q.rowset.fields["name"]
f.g.columns["WHO"].editorType = 1
d = NEW Designer(f, "crew.wfm")
? d.save()
h = NEW File()
h.open("crew.wfm")
shown = .F.
DO WHILE .NOT. h.eof()
   s = h.gets()
   shown = shown .OR. "this.G.dataLink" $ s
   IF shown
      ? "|" + s
   ENDIF
ENDDO
h.close()
SET PROCEDURE TO crew.wfm ADDITIVE
r = NEW CrewForm()
r.open()
? r.g.columnCount, r.g.columns.size
? r.g.columns["YEARS"].width, r.g.columns["YEARS"].headingControl.value, r.g.columns["YEARS"].editorType
? r.g.columns["WHO"].width, r.g.columns["WHO"].headingControl.value, r.g.columns["WHO"].editorType
? r.g.columns[1].dataLink.fieldName, r.g.columns[2].dataLink.fieldName, r.g.columns[1].dataLink.value
r.close()
