* A new Database joins the application's session: without a name it opens
* the session's folder; an alias the configuration does not know answers
* false and stays closed; OPEN DATABASE in another session is not blocked
* by a Database of the application's session of the same name.
d = NEW Database()
app = d.session
? TYPE("app"), (NEW Database()).session == app, d.open(), d.active, d.handle <> 0
? d.tableExists("mydata/people"), d.tableExists("nosuch")
? d.close(), d.active, d.handle
n = NEW Database()
n.databaseName = "NOSUCH"
? n.open(), n.active, n.handle
n.active = .T.
? n.active
m = NEW Database()
m.databaseName = "MYDATA"
? m.open(), m.active, m.tableExists("people")
s = NEW Session()
? m.session == app, m.session == s
OPEN DATABASE MYDATA
USE :MYDATA:people
? ALIAS(), m.active
CLOSE DATABASES
? m.active
