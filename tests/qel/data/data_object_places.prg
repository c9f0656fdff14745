* The place of a Session, Database or Query in a container: left, top, width and
* height are stored; name is the parent's member that holds the object,
* lower-cased, and read-only.
s = NEW Session()
d = NEW Database()
? s.left, s.width, d.top, d.height, "[" + s.name + "]", "[" + d.name + "]", s.parent == NULL
s.left = 10
s.top = 20.5
d.width = 30
d.height = 40
? s.left, s.top, d.width, d.height
holder = NEW Object()
holder.MySession = s
holder.mainDb = d
s.parent = holder
d.parent = holder
? s.name, d.name, s.parent == holder
TRY
   d.name = "other"
CATCH (Exception e)
   ? "name", e.code
ENDTRY
* A Query has the same place and name, and a session: assigning one moves
* the query to that session's database.
q = NEW Query()
q.left = 5
holder.people = q
q.parent = holder
? q.left, q.name, q.session == NULL
s2 = NEW Session()
q.session = s2
? q.session == s2, q.database == NULL
* It runs in that session's default database, a Database object whose
* connection a program cannot change.
? q.database.className, q.database.active
TRY
   q.database.databaseName = "MYDATA"
CATCH (Exception e)
   ? "default databaseName", e.code
ENDTRY
q.sql = "select * from people"
q.active = .T.
? q.rowset.count()
TRY
   q.session = s
CATCH (Exception e)
   ? "session while active", e.code
ENDTRY
q.active = .F.
TRY
   q.session = 5
CATCH (Exception e)
   ? "session 5", e.code
ENDTRY
d2 = NEW Database()
q.database = d2
? q.session == NULL
