* What BROWSE's limits and field list do to the form's commands and to a
* rebuild in another layout: NOAPPEND and NODELETE disable the form's append
* and delete commands (a plain BROWSE has them), NOEDIT disables the linked
* controls of the form layouts; the layout commands keep the field list and
* the limits. Calculated items of the field list are columns and controls
* of their own, showing their value at the current record, as are the
* calculated items of SET FIELDS.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
GO TOP
BROWSE
f = FocusForm()
? TESTUI("update", f, 2151), TESTUI("update", f, 2152)
f.close()
BROWSE FIELDS name NOAPPEND NODELETE NOEDIT
f = FocusForm()
? TESTUI("update", f, 2151), TESTUI("update", f, 2152)
* Columnar: only NAME, its entry field disabled; append refused.
done = TESTUI("command", f, 3106)
f = FocusForm()
? f.first.className, f.first.text, f.first.before.className, f.first.before.enabled, f.first.before.before.className
? TESTUI("update", f, 2151), TESTUI("update", f, 2152)
done = TESTUI("command", f, 2151)
? RECCOUNT(), f.rowset.state
* Back to the grid: one column, still no new rows and no editing.
done = TESTUI("command", f, 3105)
f = FocusForm()
g = f.first
? g.className, g.columnCount, g.allowAddRows, g.allowEditing
f.close()
BROWSE FIELDS name, twice = age * 2 /H = "Twice"
g = FocusForm().first
? g.columnCount, g.columns[2].headingControl.value
done = TESTUI("keys", "{DOWN}")
? RECNO()
g.form.close()
EDIT FIELDS name, twice = age * 2
Dump(FocusForm())
FocusForm().close()
* Under SET FIELDS the forms show the list: its calculated item too.
SET FIELDS TO name, dbl = age * 2
SET FIELDS ON
EDIT
Dump(FocusForm())
FocusForm().close()
BROWSE
g = FocusForm().first
? g.columnCount, g.columns[2].headingControl.value, g.columns[2].dataLink.value
done = TESTUI("keys", "{UP}")
? RECNO(), g.columns[2].dataLink.value
g.form.close()
SET FIELDS OFF
? TESTUI("windows")
LIST
USE

FUNCTION FocusForm
   o = TESTUI("focus")
   DO WHILE .NOT. o.className == "FORM"
      o = o.parent
   ENDDO
RETURN o

PROCEDURE Dump(f)
   c = f.first
   DO WHILE .T.
      ? c.className, IIF(TYPE("c.dataLink") == "O", c.dataLink.fieldName, ""), IIF(TYPE("c.value") $ "CN", c.value, "")
      c = c.before
      IF c == f.first
         EXIT
      ENDIF
   ENDDO
RETURN
