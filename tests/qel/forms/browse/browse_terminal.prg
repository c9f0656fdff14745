* On the terminal the commands that show records in a form decode their
* clauses and check the work area as in the frame (34 without a table, 35
* for KEY without a controlling index), then stop where the form would
* open (291); no key range is left behind a refused KEY, and each leaves
* the value stack as it found it, so a loop's values survive.
Attempt("BROWSE", {; BROWSE NOAPPEND})
Attempt("EDIT", {; EDIT NEXT 5})
Attempt("APPEND", {; APPEND})
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
FOR i = 1 TO 2
   Attempt("BROWSE", {; BROWSE FIELDS name /10 /R, age FREEZE name LOCK 2 WIDTH 10 TITLE "x" FOR age > 1 NOAPPEND})
   Attempt("CHANGE", {; CHANGE FOR .T.})
   Attempt("EDIT COLUMNAR", {; EDIT COLUMNAR})
   Attempt("APPEND COLUMNAR", {; APPEND COLUMNAR})
   Attempt("KEY", {; BROWSE KEY "A", "B"})
NEXT
? i, RECCOUNT()
Attempt("FIELDS", {; BROWSE FIELDS nosuch})
USE

PROCEDURE Attempt(label, block)
   TRY
      block()
      ? label, "ran"
   CATCH (Exception e)
      ? label + ":", e.code, e.message
   ENDTRY
RETURN
