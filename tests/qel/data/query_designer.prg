* CREATE QUERY / CREATE VIEW / MODIFY QUERY open the SQL designer: only under
* SET DESIGN ON, in the database the file's header names; the graphical
* editor library is not part of the system, so the designer reports it.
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
