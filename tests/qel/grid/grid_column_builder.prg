* A GridColumn's dataLink builder, while its form is designed: the column
* clicked in the grid shows in the inspector, and its dataLink row opens the
* picker of the form's queries' fields; the field chosen binds the column
* and its heading follows.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
SET DESIGN ON
MODIFY FORM gridform.wfm
f = TESTUI("designed")
TESTUI("command", f, 2105)
TESTUI("expandall", .T.)
TESTUI("click", f, 60, 40)
? TESTUI("builder", "dataLink"), f.g.columns["NAME"].dataLink.fieldName
? f.g.columns["NAME"].headingControl.value
* Cancelled: the column keeps its field.
? TESTUI("builder", "dataLink"), f.g.columns["NAME"].dataLink.fieldName
f.close()
