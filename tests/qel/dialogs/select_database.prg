* The database administration (command 2034): "Add a database" chooses one
* of the engine's databases, which joins the session and becomes current
* (a table of it opens by its name alone); Cancel and the entry for no
* database change nothing. Its security button opens the table type's
* security: the administrator's log-on for Tazra tables, the .db security
* dialog for Cantrix ones.
TRY
   USE people
CATCH (Exception e)
   ? e.code
ENDTRY
TESTUI("framecommand", 2034)
USE people
? RECCOUNT(), _app.databases.size
USE
TESTUI("framecommand", 2034)
TESTUI("framecommand", 2034)
TESTUI("framecommand", 2034)
TESTUI("framecommand", 2034)
? _app.databases.size
