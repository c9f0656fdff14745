* The form expert over a small table, answered by one dialog line: the
* table, three fields, the rows layout, a stored scheme, then Design. The
* design window holds the controls the builder placed with the scheme's
* colours; saved, the form compiles and runs over the table.
SET SAFETY OFF
CREATE TABLE customer (name CHAR(20), city CHAR(15), state CHAR(2), active BOOLEAN)
USE customer EXCLUSIVE
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE name WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i)), active WITH (i % 2 = 1)
NEXT
USE
SET DESIGN ON
CREATE FORM custexp EXPERT
f = TESTUI("designed")
Dump(f)
PRIVATE c
? f.CUSTOMER1.sql, f.rowset == f.CUSTOMER1.rowset
f.close()

* With the choice page: the expert, every field, the columnar layout, the
* default scheme, then Run: the form is saved under its name and runs;
* its design window goes. Compiled again, the class has the controls.
CREATE FORM custrun EXPERT PROMPT
? TYPE("TESTUI('designed')"), FILE("custrun.wfm")
SET PROCEDURE TO custrun.wfm ADDITIVE
g = new custrunForm()
g.open()
Dump(g)
g.close()
* The blank choice gives an empty design window.
CREATE FORM custblank EXPERT PROMPT
f = TESTUI("designed")
? "blank:", TYPE("f.first"), f.text
f.close()
* Back to page 1 and on without another table keeps the chosen fields;
* the grid layout shows its pictures (checked by the answer); Design
* leaves one grid over the table on the design window, a column a field.
CREATE FORM custgrid EXPERT PROMPT
f = TESTUI("designed")
Dump(f)
? f.GRID1.columns.size, f.GRID1.columns["Column2"].dataLink.fieldName, f.GRID1.dataLink == f.CUSTOMER1.rowset
f.close()
* The layout chosen last is remembered.
? TESTUI("scheme", "layout")

PROCEDURE Dump(f)
   PRIVATE c, link
   ? "form", f.text, f.width, f.height, f.scrollBar, f.colorNormal
   c = f.first
   DO WHILE TYPE("c") == "O" .AND. .NOT. EMPTY(c)
      link = ""
      IF TYPE("c.dataLink") == "O" .AND. .NOT. EMPTY(c.dataLink)
         link = iif(TYPE("c.dataLink.fieldName") == "C", c.dataLink.fieldName, c.dataLink.className)
      ENDIF
      ? c.className, c.name, c.left, c.top, c.width, c.height, c.pageno, iif(TYPE("c.text") == "C", c.text, ""), link, c.colorNormal
      c = c.before
      IF c == f.first
         EXIT
      ENDIF
   ENDDO
RETURN
