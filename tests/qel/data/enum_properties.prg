* Enumeration properties take the values of their lists and refuse the
* next one with 192: Query.updateWhere 0-2, Database.isolationLevel 0-2,
* Database.share 0-1, Rowset.masterChild 0-1 and Rowset.state 0-5.
q = NEW Query()
d = NEW Database()
r = q.rowset
TRY
   q.updateWhere = 2
   ? "updateWhere", q.updateWhere
CATCH (Exception e)
   ? "updateWhere", 2, e.code
ENDTRY
TRY
   q.updateWhere = 3
   ? "updateWhere", q.updateWhere
CATCH (Exception e)
   ? "updateWhere", 3, e.code
ENDTRY
TRY
   d.isolationLevel = 2
   ? "isolationLevel", d.isolationLevel
CATCH (Exception e)
   ? "isolationLevel", 2, e.code
ENDTRY
TRY
   d.isolationLevel = 3
   ? "isolationLevel", d.isolationLevel
CATCH (Exception e)
   ? "isolationLevel", 3, e.code
ENDTRY
TRY
   d.share = 0
   ? "share", d.share
CATCH (Exception e)
   ? "share", 0, e.code
ENDTRY
TRY
   d.share = 2
   ? "share", d.share
CATCH (Exception e)
   ? "share", 2, e.code
ENDTRY
TRY
   r.masterChild = 1
   ? "masterChild", r.masterChild
CATCH (Exception e)
   ? "masterChild", 1, e.code
ENDTRY
TRY
   r.masterChild = 2
   ? "masterChild", r.masterChild
CATCH (Exception e)
   ? "masterChild", 2, e.code
ENDTRY
TRY
   r.state = 5
   ? "state", r.state
CATCH (Exception e)
   ? "state", 5, e.code
ENDTRY
TRY
   r.state = 6
   ? "state", r.state
CATCH (Exception e)
   ? "state", 6, e.code
ENDTRY
