* The browse form of a table or SQL file by name (as the navigator and the
* previews open one): a query made for the name shows its rows, the form's
* title is the name; the layout shown last is the desktop's setting of the
* kind (SQL files and tables apart); the layout commands rebuild it; the
* files shown join the recent files (the check). A name no query can be
* made of raises 7 with the name and leaves no form.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
EDIT COLUMNAR
FocusForm().close()
USE
h = FCREATE("older.sql")
n = FWRITE(h, "SELECT * FROM people WHERE age > 35")
FCLOSE(h)
done = TESTUI("browse", "older.sql", 0, .T.)
f = FocusForm()
? f.text, f.first.className, f.rowset.fields.size, f.rowset.fields["NAME"].value, f.rowset.count()
f.close()
* The SQL setting is columnar now; the grid after 3105.
done = TESTUI("browse", "older.sql", 5, .T.)
f = FocusForm()
? f.first.className
done = TESTUI("command", f, 3105)
f = FocusForm()
? f.first.className, f.first.columnCount, TESTUI("update", f, 3105)
f.close()
* The table's setting is the columnar layout EDIT COLUMNAR left.
done = TESTUI("browse", "people.dbf")
f = FocusForm()
? f.text, f.first.className, f.rowset.count()
f.close()
done = TESTUI("browse", "people.dbf", 1)
f = FocusForm()
? f.first.className, f.rowset.count()
f.close()
? TESTUI("windows")
TRY
   done = TESTUI("browse", "nosuch.sql", 1, .T.)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   done = TESTUI("browse", "nosuch")
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TESTUI("windows")

FUNCTION FocusForm
   o = TESTUI("focus")
   DO WHILE .NOT. o.className == "FORM"
      o = o.parent
   ENDDO
RETURN o
