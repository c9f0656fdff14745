* SQLEXEC() answers the result code its statement left: 0 for a statement
* that runs cleanly, also right after one that failed; a statement on a
* missing table its error number. An answer table for which no work area
* can be prepared runs nothing and answers that failure, never 0: a
* database prefix that does not open, no table named at all.
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
INSERT INTO people VALUES ('ANN', 31)
? SQLEXEC("SELECT * FROM nosuch") <> 0
? SQLEXEC("UPDATE people SET age = age + 1")
? SQLEXEC("SELECT name FROM people", ":nosuch:older")
? SQLEXEC("SELECT name FROM people", "")
? SQLEXEC("UPDATE people SET age = age + 1")
USE people
? age
USE
