* The AUTOMEM commands: variables named after the fields of the selected
* table get blank values of the fields' types (CLEAR AUTOMEM) or the
* current record's values (STORE AUTOMEM, USE ... AUTOMEM), make a record
* (APPEND AUTOMEM), change one (REPLACE AUTOMEM) and go (RELEASE AUTOMEM).
CREATE TABLE kinds (name CHAR(5), n NUMERIC(3,0), amount DECIMAL(10,2), born DATE, ok BOOLEAN, notes BLOB(10,1))
USE kinds
CLEAR AUTOMEM
? "[" + m->name + "]", TYPE("m->n"), m->n, m->amount, m->born, m->ok, "[" + m->notes + "]"
m->name = "ANN"
m->n = 7
m->amount = 12.5
m->born = CTOD("01/02/2020")
m->ok = .T.
m->notes = "a memo text longer than ten"
APPEND AUTOMEM
APPEND BLANK
? RECCOUNT(), RECNO(), "[" + kinds->name + "]"
GO 1
? kinds->name, kinds->n, kinds->amount, kinds->born, kinds->ok, kinds->notes
m->name = "XX"
STORE AUTOMEM
? "[" + m->name + "]", m->n, m->notes
m->n = 9
REPLACE AUTOMEM
? kinds->n
GO BOTTOM
SKIP
STORE AUTOMEM
? "[" + m->name + "] at the end"
SET TALK ON
RELEASE AUTOMEM
SET TALK OFF
? TYPE("m->name"), TYPE("m->notes")
USE kinds AUTOMEM
? m->name, m->n
* CLOSE TABLES closes every work area; CLOSE DATABASES also the tables, and
* a name that is no open database is refused.
CREATE TABLE other (x CHAR(1))
SELECT 2
USE other
CLOSE TABLES
? "[" + ALIAS(1) + "][" + ALIAS(2) + "]", SELECT()
USE kinds
CLOSE DATABASES
? "[" + ALIAS(1) + "]"
TRY
   CLOSE DATABASES nosuch, other
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
