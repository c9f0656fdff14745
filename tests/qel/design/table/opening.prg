* The openers' refusals: with SET DESIGN OFF both commands raise 197; a
* database prefix naming no database opens nothing; MODIFY STRUCTURE while
* the work area's database is in a transaction raises 234, and on an empty
* work area (the unattended file dialog cancelled) does nothing.
CREATE TABLE people (name CHARACTER(10))
SET DESIGN OFF
TRY
   CREATE x
CATCH (Exception e)
   ? "CREATE", e.code
ENDTRY
TRY
   MODIFY STRUCTURE
CATCH (Exception e)
   ? "MODIFY STRUCTURE", e.code
ENDTRY
SET DESIGN ON
TRY
   CREATE :nosuch:x
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TESTUI("tabledesigner", "open")
MODIFY STRUCTURE
? TESTUI("tabledesigner", "open")
USE people
? BEGINTRANS()
TRY
   MODIFY STRUCTURE
CATCH (Exception e)
   ? e.code, ALIAS()
ENDTRY
ROLLBACK()
? TESTUI("tabledesigner", "open")
* A designer closed on a table that was never written sends no notice.
d = NEW Designer()
d.onNotify = {|notice, table| Heard("notified", notice, table)}
CREATE ghost
? TESTUI("tabledesigner", "close"), TESTUI("tabledesigner", "open"), FILE("ghost.dbf")

FUNCTION Heard(who, notice, table)
   ? who, notice, table
   RETURN .T.
