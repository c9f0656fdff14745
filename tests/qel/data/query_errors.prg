* A damaged table is refused with the engine's message: the query stays
* closed and the file is not touched. A table another holds exclusively is
* the lock error and opens nothing.
TRY
   q = NEW Query("select * from broken")
CATCH (Exception e)
   ? "broken", e.code, "Corrupt table header" $ e.message
ENDTRY
q = NEW Query()
q.sql = "select * from broken"
TRY
   q.active = .T.
CATCH (Exception e)
   ? "broken again", e.code
ENDTRY
? q.active, q.rowset.state, q.rowset.fields.size
USE people EXCLUSIVE
TRY
   p = NEW Query("select * from people")
CATCH (Exception e)
   ? "held exclusively", e.code, e.message
ENDTRY
USE
p = NEW Query("select * from people")
? p.active, p.rowset.count()
TRY
   ? p.rowset.fields["NOSUCH"].value
CATCH (Exception e)
   ? "NOSUCH", e.code
ENDTRY
