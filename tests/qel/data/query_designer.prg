* CREATE QUERY / CREATE VIEW / MODIFY QUERY open the SQL designer: only under
* SET DESIGN ON, in the database the file's header names (one that cannot
* be opened is said, and the default database serves); the designer is a
* window of the application frame, which the terminal front end lacks.
TRY
   CREATE QUERY x
CATCH (Exception e)
   ? "design off", e.code
ENDTRY
SET DESIGN ON
TRY
   CREATE QUERY x
CATCH (Exception e)
   ? "new file", e.code, e.message
ENDTRY
TRY
   CREATE VIEW
CATCH (Exception e)
   ? "no name", e.code, e.message
ENDTRY
TRY
   MODIFY QUERY other
CATCH (Exception e)
   ? "other database", e.code, e.message
ENDTRY
