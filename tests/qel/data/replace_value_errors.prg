* REPLACE of named fields of the current record when a value fails: the
* record keeps what it held and an APPEND BLANK just before adds no record;
* RETURN from ON ERROR goes on after the statement, RETRY runs the whole
* statement again once the handler has made the missing name, and TRY
* catches the error the same way. A value reads the fields stored before it
* in the same statement, through a routine too; a field the table lacks
* changes nothing; ADDITIVE adds to a memo.
SET TALK OFF
PUBLIC fixit
fixit = .F.
CREATE TABLE rve (a NUMERIC(5), b NUMERIC(5), m BLOB(10,1))
USE rve
APPEND BLANK
REPLACE a WITH 1, b WITH 2
ON ERROR DO handler
REPLACE a WITH 10, b WITH 2 + m1
? "kept", RECCOUNT(), a, b
APPEND BLANK
REPLACE a WITH 5, b WITH m2
? "no record", RECCOUNT(), a, b
fixit = .T.
APPEND BLANK
REPLACE a WITH 7, b WITH a + m3
? "retried", RECCOUNT(), a, b
fixit = .F.
REPLACE a WITH 9, b WITH Twice() + a
? "read back", a, b
ON ERROR
TRY
   REPLACE a WITH 11, b WITH 1 + "x"
CATCH (Exception e)
   ? "caught", e.code, a, b
ENDTRY
TRY
   REPLACE a WITH 12, nosuch WITH 1
CATCH (Exception e)
   ? "no field", e.code, a
ENDTRY
REPLACE m WITH "one", m WITH m + " two", m WITH " three" ADDITIVE
? m
* The same statement run from a macro, an ON ERROR command and a statement
* code block, which copy or compile its code elsewhere, and a target named
* by a macro, which takes the general form.
cmd = "REPLACE a WITH 50, b WITH a + 1"
&cmd
? "macro", a, b
ON ERROR REPLACE a WITH 77
x = 1 + nothere
? "on error", a
ON ERROR
blk = {; REPLACE b WITH 88}
blk()
? "block", b
fn = "a"
REPLACE &fn WITH 3, b WITH a * 2
? "macro name", a, b
USE
ERASE rve.dbf
ERASE rve.dbt

PROCEDURE handler
? "error", ERROR(), RECCOUNT()
IF fixit
   PRIVATE missing
   missing = SUBSTR(MESSAGE(), AT(":", MESSAGE()) + 3)
   PUBLIC &missing
   &missing = 100
   RETRY
ENDIF
RETURN

FUNCTION Twice
RETURN a * 2
