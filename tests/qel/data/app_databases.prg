* The application's open databases: the default database of its session is
* the first item and the current one; a Database set current and then closed
* hands `current` back to it; only databases may be current.
a = _app.databases
? a.className, a.size, a[1].databaseName == "", a.current == a[1]
m = NEW Database()
m.databaseName = "MYDATA"
m.active = .T.
a.current = m
? a.current.databaseName, a.size
m.active = .F.
? a.current == a[1]
TRY
   a.current = _app
CATCH (Exception e)
   ? "current = _app", e.code
ENDTRY
