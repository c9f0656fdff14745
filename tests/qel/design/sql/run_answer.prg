* Run refuses an empty statement with its message and keeps the designer
* open; Run of a statement saves it, closes the designer and shows in the
* browse form the rows the same SELECT gives in Qel.
SET DESIGN ON
CREATE TABLE customer (name CHAR(10), city CHAR(10))
USE customer
APPEND BLANK
REPLACE name WITH "Cy", city WITH "Denver"
APPEND BLANK
REPLACE name WITH "Ann", city WITH "Boston"
APPEND BLANK
REPLACE name WITH "Bob", city WITH "Denver"
USE
CREATE QUERY custlist
TESTUI("pump")
? TESTUI("sqldesigner", "command", 3104), TESTUI("sqldesigner", "open"), FILE("custlist.sql")
* The same statement in Qel and through Run.
SELECT name FROM customer WHERE city = 'Denver' ORDER BY name
n = RECCOUNT()
first = name
USE
? LEN(TESTUI("sqldesigner", "load", "SELECT name FROM customer WHERE city = 'Denver' ORDER BY name")) > 0
? TESTUI("sqldesigner", "command", 3104), TESTUI("sqldesigner", "open"), FILE("custlist.sql")
? RECCOUNT() == n, name == first, n, first
USE
