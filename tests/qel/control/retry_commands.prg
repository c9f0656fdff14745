* RETRY runs the failing statement again from its start and never the
* command before it: a record appended, a field replaced, a table created;
* nor half of the statement, after a jump inside one of its expressions.
ON ERROR DO fix
CREATE TABLE stock (name CHAR(10), qty NUMERIC(5))
USE stock
APPEND BLANK
a = 1 + m1
? "records", RECCOUNT(), a
REPLACE qty WITH qty + 1
b = 2 + m2
? "qty", qty, b
CREATE TABLE extra (code CHAR(3))
c = 3 + m3
? "created", c
t = .T.
? "<", IIF(t, "yes", "no"), t .OR. t, m4
d = "<" + IIF(t .AND. t, "yes", "no") + STR(m5, 4)
? d
PUBLIC runs
runs = 0
DO first
DO second WITH 7
? "runs", runs
USE

PROCEDURE first
e = 5 + m6
runs = runs + 1
? "first", e

PROCEDURE second
PARAMETERS k
f = k + m7
runs = runs + 1
? "second", f

PROCEDURE fix
PRIVATE missing
missing = SUBSTR(MESSAGE(), AT(":", MESSAGE()) + 3)
? "fix", missing
PUBLIC &missing
&missing = 100
RETRY
