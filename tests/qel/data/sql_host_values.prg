* An embedded SQL statement takes ":name" as a host expression: a variable
* or a field, evaluated when the statement runs and passed as a parameter
* (a colon inside a quoted text is no parameter). A name that names nothing
* raises the evaluation's error.
SET TALK OFF
x = 35
SELECT * FROM people WHERE age > :x
COUNT TO k
GO TOP
? k, name
USE
n = "DAN  "
a = 50
INSERT INTO people (name, age) VALUES (:n, :a + 1)
nm = "BOB"
UPDATE people SET age = :a - 7 WHERE name = :nm
USE people
LIST
COPY TO others
USE others
GO 3
SELECT 2
SELECT * FROM people WHERE age > :others->age AND name <> :others->name
COUNT TO k
GO TOP
? k, name
USE
SELECT 1
USE
TRY
   SELECT * FROM people WHERE age > :nosuch
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
SELECT * FROM people WHERE name <> ':x'
COUNT TO k
? k
USE
