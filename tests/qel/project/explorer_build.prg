* The explorer window's Build command compiles the project's files that are
* out of date and builds the executable from the open project; a second
* Build finds everything current and builds again at once.
MODIFY PROJECT Stock
? FILE("Main.pro"), FILE("Stock.exe")
TESTUI("framecommand", 2511)
? FILE("Main.pro"), FILE("Stock.exe")
ERASE Stock.exe
TESTUI("framecommand", 2511)
? FILE("Stock.exe")
* Run passes the project's parameters to the main file, each one a value of
* its own: one holding a semicolon adds no statement.
MODIFY PROJECT Args
TESTUI("framecommand", 2516)
? "after run"
