* A file that a designer writes joins the open project: the query the SQL
* designer saves is among the project's files when the project is saved.
SET DESIGN ON
CREATE TABLE customer (name CHAR(10))
MODIFY PROJECT Stock
CREATE QUERY first
TESTUI("pump")
? TESTUI("sqldesigner", "close"), FILE("first.sql")
TESTUI("framecommand", 2026)
h = FOPEN("Stock.prj")
s = FREAD(h, 500)
FCLOSE(h)
? SUBSTR(s, AT("[Contents]", s))
