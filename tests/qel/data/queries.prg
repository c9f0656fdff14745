* Query objects: the constructor takes an SQL text only; database cannot
* change while active; a new sql closes, rescans and reopens; canOpen can
* refuse the open; without a database execute fires the events and opens
* nothing; "@people" reads people.sql.
TRY
   q = NEW Query(5)
CATCH (Exception e)
   ? "NEW Query(5)", e.code
ENDTRY
q = NEW Query()
? q.className, q.active, q.sql, q.requestLive, q.params.count()
q.onOpen = {|| Say("onOpen")}
q.onClose = {|| Say("onClose")}
q.sql = "select * from people"
q.active = .T.
? q.active, q.rowset.count()
d = NEW Database()
TRY
   q.database = d
CATCH (Exception e)
   ? "database while active", e.code
ENDTRY
q.sql = "SELECT * FROM crew"
? q.active, q.rowset.fields[1].fieldName, q.rowset.count()
q.canOpen = {|| Refuse("canOpen")}
q.active = .F.
q.active = .T.
? q.active
q.canOpen = null
? q.active
* A canClose that refuses keeps the query open, its rowset with it.
q.active = .T.
q.canClose = {|| Refuse("canClose")}
q.active = .F.
? q.active, q.rowset.count()
q.canClose = null
q.active = .F.
? q.active
q.database = null
q.onOpen = {|| Say("onOpen without database")}
? q.execute(), q.active
q2 = NEW Query("@people")
? q2.sql, q2.active, q2.rowset.count()
q3 = NEW Query()
q3.sql = "select name from people where age > :p and name <> 'x:y' and name <> :" + '"two words"'
? q3.params.count(), q3.params.isKey("p"), q3.params.isKey("two words")
TRY
   q3.active = .T.
CATCH (Exception e)
   ? "select name", e.code, e.message
ENDTRY
? q3.active
s = NEW StoredProc()
? s.className, s.active
* The engine's own tables keep no stored procedures.
TRY
   s.procedureName = "totals(1)"
CATCH (Exception e)
   ? "procedureName", e.code, e.message
ENDTRY
TRY
   s.active = .T.
CATCH (Exception e)
   ? "StoredProc active", e.code
ENDTRY
? s.active, s.procedureName

FUNCTION Say(a, b, c)
   IF PCOUNT() = 1
      ? a
   ELSEIF PCOUNT() = 2
      ? a, b
   ELSE
      ? a, b, c
   ENDIF
RETURN .T.

FUNCTION Refuse(a)
   ? a
RETURN .F.
