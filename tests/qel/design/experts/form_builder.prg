* The form builder places a table's fields on a new form: columnar (a
* field a line, the labels in a column at the left), rows (the label above
* its control, side by side until the form's width, then a new row) and
* one grid; paging puts what does not fit on further pages switched by a
* tab box. Each control is dumped: class, name, left, top, width, height,
* page, text and the field it shows.
SET SAFETY OFF
CREATE TABLE customer (name CHAR(20), city CHAR(15), state CHAR(2), active BOOLEAN, ;
   amount NUMERIC(10, 2), note CHAR(60))
USE customer EXCLUSIVE
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE name WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i)), ;
      state WITH "S" + LTRIM(STR(i)), active WITH (i % 2 = 1), amount WITH i * 10.5
NEXT
USE

? "Columnar, three fields:"
f = NewForm()
? TESTUI("formbuilder", f, f.customer1, 0, 0, "NAME,CITY,ACTIVE", "Customers", "")
Dump(f)
f.release()

? "Rows, a field wider than the form:"
f = NewForm()
? TESTUI("formbuilder", f, f.customer1, 2, 0, "NAME,CITY,STATE,NOTE,AMOUNT", "Wide", "")
Dump(f)
f.release()

? "Grid:"
f = NewForm()
? TESTUI("formbuilder", f, f.customer1, 1, 1, "NAME,CITY,AMOUNT", "Grid", "")
Dump(f)
f.release()

? "Columnar with paging, many fields:"
f = NewForm()
? TESTUI("formbuilder", f, f.customer1, 0, 1, "NAME,CITY,STATE,ACTIVE,AMOUNT,NOTE,NAME,CITY,STATE,ACTIVE,AMOUNT,NOTE,NAME,CITY", "Paged", "")
Dump(f)
f.release()

? "Built on a design window and saved, then compiled and run:"
SET DESIGN ON
CREATE FORM custform
f = TESTUI("designed")
f.customer1 = new Query()
f.customer1.parent = f
f.customer1.sql = "select * from customer"
f.customer1.active = .T.
f.rowset = f.customer1.rowset
? TESTUI("formbuilder", f, f.customer1, 2, 0, "NAME,CITY,ACTIVE", "Saved", "build custform.wfm")
f.close()
SET PROCEDURE TO custform.wfm ADDITIVE
g = new CUSTFORMForm()
g.open()
Dump(g)
? g.customer1.rowset.fields["NAME"].value, g.ENTRYFIELD1.value
g.close()

PROCEDURE NewForm
   LOCAL f
   f = new Form()
   f.customer1 = new Query()
   f.customer1.sql = "select * from customer"
   f.customer1.active = .T.
RETURN f

PROCEDURE Dump(f)
   PRIVATE c, link
   ? "form", f.text, f.width, f.height, f.scrollBar
   c = f.first
   DO WHILE TYPE("c") == "O" .AND. .NOT. EMPTY(c)
      link = ""
      IF TYPE("c.dataLink") == "O" .AND. .NOT. EMPTY(c.dataLink)
         link = iif(TYPE("c.dataLink.fieldName") == "C", c.dataLink.fieldName, c.dataLink.className)
      ENDIF
      ?? ""
      ? c.className, c.name, c.left, c.top, c.width, c.height, c.pageno, iif(TYPE("c.text") == "C", c.text, ""), link
      IF c.className == "TABBOX"
         ? "  ", c.dataSource
      ENDIF
      IF c.className == "GRID"
         ? "  ", c.columns.size, c.columns["Column1"].className, c.columns["Column3"].dataLink.fieldName
      ENDIF
      c = c.before
      IF c == f.first
         EXIT
      ENDIF
   ENDDO
RETURN
