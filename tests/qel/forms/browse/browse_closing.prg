* The table a browse form shows may close under it: a cell edit the grid
* cannot store any more is reported once after the close, which completes;
* the form stays until it is closed, and the table keeps what it had.
* Nothing crashes on the way.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
BROWSE
g = TESTUI("focus").parent
done = TESTUI("keys", "{TAB}4")
TRY
   USE
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "[" + ALIAS() + "]"
done = TESTUI("keys", "{DOWN}")
g.form.close()
USE people
EDIT
f = TESTUI("focus").form
done = TESTUI("keys", "Bo")
TRY
   CLOSE ALL
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "[" + ALIAS() + "]"
* The edit form's own close finds its record gone and says so.
TRY
   f.close()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE people
LIST
USE
