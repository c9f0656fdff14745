* A UNION's columns are declared by its first SELECT alone: a longer text
* or a larger number of another SELECT gets a field that holds it, instead
* of being cut to the first table's width or refused; columns whose values
* all fit keep their declared fields.
CREATE TABLE p (name CHAR(3), amt NUMERIC(3,0), d DATE, ok BOOLEAN)
CREATE TABLE q (other CHAR(20), big NUMERIC(12,2), d2 DATE, ok2 BOOLEAN)
INSERT INTO p VALUES ('abc', 1, '2024-01-01', 1)
INSERT INTO q VALUES ('a much longer text', 123456789.25, '1999-12-31', 0)
SELECT name, amt, d, ok FROM p UNION SELECT other, big, d2, ok2 FROM q SAVE TO TABLE u
USE u
LIST
? LEN(name), TYPE("d"), TYPE("ok")
USE
SELECT name FROM p UNION ALL SELECT name FROM p SAVE TO TABLE same
USE same
? LEN(name), RECCOUNT()
USE
