* SQL statements written in a program: SELECT saving its answer into a
* table or opening it under an alias (a read-only SQL result), INSERT,
* UPDATE, DELETE, CREATE and DROP TABLE, and statements built from a macro.
SELECT * FROM people WHERE age > 30 SAVE TO TABLE older
USE older
LIST
USE
SELECT * FROM people WHERE age < 30 ALIAS young
? ALIAS(), name
* The answer is an SQL result: its own records, which it does not let change.
? RECNO(), RECCOUNT()
COUNT TO n
? n
GO TOP
TRY
   REPLACE age WITH 28
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
UPDATE people SET age = 28 WHERE name = 'CID'
USE people SHARED
GO 3
? name, age
* With the table open in a work area already, the answer is the same.
SELECT * FROM people WHERE age > 40 ALIAS big
? ALIAS(), name, RECNO(), RECCOUNT()
TRY
   REPLACE age WITH 43
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* An answer of counts is a copy too.
SELECT COUNT(*) AS n FROM people ALIAS total
? ALIAS(), n
CLOSE ALL
INSERT INTO people (name, age) VALUES ('DEE', 19)
USE people EXCLUSIVE
LIST
* With the table open exclusively, a statement over it, which opens it
* shared as any other cursor does, is refused as for another user.
TRY
   SELECT * FROM people WHERE age > 30 ALIAS older
CATCH (Exception e)
   ? "exclusive", e.code, ALIAS()
ENDTRY
USE
UPDATE people SET age = age + 1 WHERE name = 'ANN'
DELETE FROM people WHERE age < 20
SET DELETED ON
USE people
LIST
USE
SELECT COUNT(*) AS n, MAX(age) AS oldest FROM people SAVE TO TABLE counts
USE counts
LIST
USE
SELECT p.name, q.name AS other FROM people p, people q WHERE p.age > q.age + 10 ORDER BY 1, 2 SAVE TO TABLE pairs
USE pairs
LIST
USE
CREATE TABLE bench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
INSERT INTO bench VALUES ('one', 5, 2.5, '2024-03-09', 1)
USE bench
LIST
USE
t = "pairs"
DROP TABLE &t
? FILE("pairs.dbf"), FILE("older.dbf")
* Bad statements change nothing.
TRY
   SELECT nonsense FROM people WHERE
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   SELECT * FROM nosuch
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   CREATE TABLE people (x CHAR(1))
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   UPDATE people SET age = 'x' || WHERE
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE people
? RECCOUNT()
* An alias that an open work area has already is refused with 180; the
* answer opens nowhere.
SELECT 2
TRY
   SELECT * FROM people WHERE age < 30 ALIAS people
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? SELECT(), ALIAS()
* A statement that runs clears the engine error a failed one left.
TRY
   SELECT * FROM nosuch
CATCH (Exception e)
   ? DBERROR() > 0
ENDTRY
CREATE TABLE extra (x CHAR(1))
? DBERROR()
