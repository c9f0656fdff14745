* The inspector's lists over a Designer's form of queries: an enumerated
* member's entries, the rowsets a masterSource may take (never the
* inspected query's own), the databases after "DEFAULT", a choice written
* as the object, and typed entries of a numbered list.
f = NEW Form()
f.QUERY1 = NEW Query()
f.QUERY2 = NEW Query()
d = NEW Designer(f, "data.wfm")
d.inspector = .T.
d.selection = f.QUERY2
? TESTUI("expandall", .T.) > 0
? TESTUI("rowvalue", "updateWhere"), TESTUI("rowflags", "updateWhere")
?? TESTUI("dropdown", "updateWhere", 0)
? TESTUI("row", "updateWhere", "1 - Key"), f.QUERY2.updateWhere
?? TESTUI("dropdown", "masterSource", 1024)
?? TESTUI("dropdown", "database", 1024)
? TESTUI("choose", "masterSource", "QUERY1"), f.QUERY2.masterSource == f.QUERY1.rowset
? TESTUI("choose", "database", "DEFAULT"), TYPE("f.QUERY2.database"), f.QUERY2.database == _app.databases[1]
* A session row offers "DEFAULT" with the application's session.
f.DB = NEW Database()
d.selection = f.DB
?? TESTUI("dropdown", "session", 1024)
? TESTUI("choose", "session", "DEFAULT"), f.DB.session == _app.session
d.inspector = .F.
