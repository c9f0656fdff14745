* A file that a designer or the editor writes joins the open project: the
* query the SQL designer saves, the program saved in the editor and the
* report the report designer saves, the menu the menu designer saves, and
* the report the report generator writes from a field list, are among the
* project's files when the project is saved.
SET DESIGN ON
CREATE TABLE customer (name CHAR(10))
MODIFY PROJECT Stock
CREATE QUERY first
TESTUI("pump")
? TESTUI("sqldesigner", "close"), FILE("first.sql")
MODIFY COMMAND edited.prg
TESTUI("keys", '? "typed"')
TESTUI("framecommand", 2018)
? FILE("edited.prg")
CREATE REPORT sales
TESTUI("command", 2018)
? FILE("sales.rep")
CREATE MENU main
TESTUI("keys", "File")
TESTUI("command", 2018)
? FILE("main.mnu")
r = NEW Report()
r.cust = NEW Query()
r.cust.sql = "select * from customer"
r.cust.active = .T.
? TESTUI("buildreport", r, r.cust, "names.rep", "Names", "", "NAME", "", ""), FILE("names.rep")
MODIFY PROJECT Stock
TESTUI("framecommand", 2026)
h = FOPEN("Stock.prj")
s = FREAD(h, 500)
FCLOSE(h)
? SUBSTR(s, AT("[Contents]", s))
