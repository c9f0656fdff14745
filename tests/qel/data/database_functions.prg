* The database and transaction functions: DATABASE() names the database
* that names without a prefix reach; BEGINTRANS(), COMMIT() and ROLLBACK()
* run that database's transaction (or a named one's) and COMPLETED() says
* whether the last one was committed; SQLEXEC() runs a statement there and
* answers the engine's result code, saving an answer into the table it
* names; USERNAME() and ACCESS() are empty and 0 without a table-security
* log-on.
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
INSERT INTO people VALUES ('ANN', 31)
INSERT INTO people VALUES ('BOB', 42)
? "[" + DATABASE() + "]", COMPLETED(), "[" + USERNAME() + "]", ACCESS(), LEN(ID()) > 0
USE people SHARED
? BEGINTRANS(), COMPLETED()
REPLACE age WITH 99
? ROLLBACK(), COMPLETED(), age
? BEGINTRANS()
REPLACE age WITH 32
? COMMIT(), COMPLETED(), age
USE
? SQLEXEC("UPDATE people SET age = age + 10 WHERE name = 'ANN'")
? SQLEXEC("SELECT name FROM people WHERE age > 40", "older")
USE older
LIST OFF
USE
? SQLEXEC("SELECT * FROM nosuch") <> 0
TRY
   ? BEGINTRANS("nosuch")
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
OPEN DATABASE mydata
? BEGINTRANS("mydata", 0), DATABASE()
USE :mydata:people SHARED
REPLACE name WITH "gone"
? ROLLBACK("mydata"), name
USE
SET DATABASE TO mydata
? DATABASE()
