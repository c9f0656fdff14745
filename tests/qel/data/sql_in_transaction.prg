* Inside a transaction on a shared table an SQL statement and a command
* change the same record in turn (the records the statement changed stay
* locked until the transaction ends, and the program's cursor writes
* through those locks); the rollback takes all of it back, the commit
* keeps it and leaves no lock behind.
SET EXCLUSIVE OFF
SET REPROCESS TO 1
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
INSERT INTO people VALUES ('ANN', 31)
INSERT INTO people VALUES ('BOB', 42)
USE people SHARED
? BEGINTRANS()
UPDATE people SET age = 50 WHERE name = 'ANN'
GO 1
REPLACE age WITH age + 1
? age
UPDATE people SET age = age + 1 WHERE name = 'ANN'
GO 1
? age
? ROLLBACK(), age
? BEGINTRANS()
REPLACE age WITH 60
UPDATE people SET age = age + 1 WHERE name = 'ANN'
? COMMIT()
GO 1
? age, RLOCK()
UNLOCK
FLOCK()
? FLOCK()
USE
