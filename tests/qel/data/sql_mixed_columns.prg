* A computed column that mixes texts and numbers becomes a character field
* wide enough for the numbers' texts too, instead of cutting them to the
* longest text.
CREATE TABLE p (name CHAR(5), amt NUMERIC(12,4), n NUMERIC(9,0))
INSERT INTO p VALUES ('a', 1, -12345678)
INSERT INTO p VALUES ('b', 12345.5678, 7)
SELECT name, CASE WHEN amt > 2 THEN amt ELSE 'x' END AS mix, CASE WHEN n < 0 THEN n ELSE 'y' END AS whole FROM p SAVE TO TABLE s
USE s
LIST
? LEN(mix), LEN(whole)
USE
