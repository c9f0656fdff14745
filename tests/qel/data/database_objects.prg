* Database objects: NEW Database() is inactive and joins the application's
* session, where open without a name connects to the session's folder;
* given a Session it opens the alias MYDATA of the engine
* configuration, whose folder holds its tables. databaseName and session
* cannot change while it is active; a session must be a Session; the
* constructor takes only a name. The table utilities work in the alias's
* folder and do nothing while the database is inactive.
d = NEW Database()
? d.className, d.active, d.handle, "[" + d.databaseName + "]"
? d.open(), d.active, d.handle <> 0
? d.close(), d.active
TRY
   d.session = 5
CATCH (Exception e)
   ? "session = 5", e.code
ENDTRY
? d.copyTable("people", "people2"), d.tableExists("people")
? d.emptyTable("people")
s = NEW Session()
d.session = s
* The engine's aliases are there to pick from before the database connects.
a = d.getSchema("databases")
? ALEN(a), ASCAN(a, "MYDATA") > 0, ALEN(d.getSchema("tables"))
d.databaseName = "MYDATA"
d.active = .T.
? d.active, d.handle <> 0, d.driverName, d.session == s
TRY
   d.databaseName = "OTHER"
CATCH (Exception e)
   ? "databaseName while active", e.code
ENDTRY
TRY
   d.session = s
CATCH (Exception e)
   ? "session while active", e.code
ENDTRY
TRY
   x = NEW Database(5)
CATCH (Exception e)
   ? "NEW Database(5)", e.code
ENDTRY
* An alias the configuration does not know connects nothing: open answers
* false, and the constructor given such a name ends its statement.
x = NEW Database("NOSUCH")
? TYPE("x")
y = NEW Database()
y.session = s
y.databaseName = "NOSUCH"
? "open NOSUCH", y.open(), y.active
? d.tableExists("people"), d.tableExists("nosuch"), d.tableExists("notes")
a = d.getSchema("tables")
? ALEN(a), a[1], a[2]
? d.copyTable("people", "people2"), d.tableExists("people2")
? d.copyTable("people", "people4"), d.emptyTable("people4")
? d.copyTable("notes", "notes2")
? d.renameTable("notes2", "notes3"), d.tableExists("notes2"), FILE("mydata/notes3.dbt"), FILE("mydata/notes2.dbt")
? d.dropTable("notes3"), d.tableExists("notes3"), FILE("mydata/notes3.dbt")
TRY
   d.dropTable("nosuch")
CATCH (DbException e)
   ? "dropTable(nosuch)", e.code, e.errors.size, e.errors[1].nativeCode, e.errors["0"] == e.errors[1]
ENDTRY
* A ".db" name on a local database names a table of the second format.
TRY
   d.dropTable("ghost.db")
CATCH (Exception e)
   ? "dropTable(ghost.db)", e.code, e.message
ENDTRY
TRY
   d.createIndex("people", 5)
CATCH (Exception e)
   ? "createIndex(people, 5)", e.code, e.message
ENDTRY
TRY
   d.createIndex("people")
CATCH (Exception e)
   ? "createIndex(people)", e.code
ENDTRY
* A name and a key list describe the index as an Index object would.
? d.createIndex("people", "byname", "name")
USE :MYDATA:people ORDER byname
? TAG(1), KEY(1), NAME
USE
? d.dropIndex("people", "byname"), FILE("mydata/people.mdx")
TRY
   d.createIndex("people", "byx", "nosuch")
CATCH (Exception e)
   ? "createIndex(people, byx, nosuch)", e.code, e.message
ENDTRY
? d.cacheUpdates, d.applyUpdates()
d.cacheUpdates = .T.
? d.applyUpdates()
* Transactions: commit and rollback without a transaction answer false.
? d.commit(), d.rollback(), d.beginTrans(), d.rollback()
* executeSQL runs its text in the database's folder; an answer is dropped.
? d.executeSQL("update people2 set age = age * 2 where name <> 'BOB'"), d.executeSQL("select * from people2")
TRY
   d.executeSQL("update nosuch set x = 1")
CATCH (Exception e)
   ? "executeSQL", e.code, e.message
ENDTRY
* The next statement starts with no error of the last one left.
? DBERROR() <> 0, d.executeSQL("update people2 set age = age + 1 where name = 'BOB'"), DBERROR()
* Its ":name" is a parameter of the statement, which has no value there.
TRY
   d.executeSQL("update people2 set age = :x")
CATCH (Exception e)
   ? "executeSQL", e.code, e.message
ENDTRY
? d.close(), d.active, d.handle
TRY
   d.executeSQL("select 1")
CATCH (Exception e)
   ? "executeSQL closed", e.code
ENDTRY
* The session's default database (a new Query's) keeps its connection
* members: a program cannot assign them.
q = NEW Query()
dd = q.database
? dd.className, dd.active
TRY
   dd.active = .F.
CATCH (Exception e)
   ? "default active", e.code, e.message
ENDTRY
TRY
   dd.databaseName = "MYDATA"
CATCH (Exception e)
   ? "default databaseName", e.code
ENDTRY
TRY
   dd.session = s
CATCH (Exception e)
   ? "default session", e.code
ENDTRY
* A table named by a database looks for an active database of that name
* in the session: the inactive d and a are passed over for b (the area
* cannot close inside b's transaction).
a = NEW Database()
a.session = s
a.databaseName = "MYDATA"
b = NEW Database()
b.session = s
b.databaseName = "MYDATA"
b.active = .T.
USE :MYDATA:people
? NAME, d.active, a.active, b.active, b.beginTrans()
TRY
   USE
CATCH (Exception e)
   ? "close in b's transaction", e.code
ENDTRY
? b.rollback()
USE
