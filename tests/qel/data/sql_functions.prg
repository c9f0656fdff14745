* The expression functions of local SQL: UPPER and LOWER of every letter of
* the table's set, TRIM with its sides and characters, SUBSTRING ... FROM
* ... FOR, POSITION ... IN, EXTRACT of each part of a date or a time stamp,
* and CAST to the dialect's types, whose answer fields take the type cast
* to. A value a CAST or EXTRACT cannot read is refused with a message.
* Its answers replace the tables of the run before.
SET SAFETY OFF
CREATE TABLE words (w CHAR(12), n NUMERIC(7,2), d DATE, s TIMESTAMP)
INSERT INTO words VALUES ('été', 12.5, '2024-03-09', '2024-03-09 14:05:30')
INSERT INTO words VALUES ('xxAbcxx', -3, '1999-12-31', '1999-12-31 23:59:00')
SELECT UPPER(w) AS u, LOWER(UPPER(w)) AS l, TRIM(BOTH 'x' FROM w) AS b, TRIM(LEADING 'x' FROM w) AS le, ;
   TRIM(TRAILING FROM '  ab  ') AS tr, TRIM(w) AS t FROM words SAVE TO TABLE a
DO Show
SELECT SUBSTRING(w FROM 2 FOR 3) AS s3, SUBSTRING(UPPER(w) FROM 3) AS rest, POSITION('b' IN w) AS pos, ;
   SUBSTRING(w, 1, 2) AS old FROM words SAVE TO TABLE a
DO Show
SELECT EXTRACT(YEAR FROM d) AS y, EXTRACT(MONTH FROM d) AS m, EXTRACT(DAY FROM d) AS dd, ;
   EXTRACT(HOUR FROM s) AS h, EXTRACT(MINUTE FROM s) AS mi, EXTRACT(SECOND FROM s) AS se, ;
   EXTRACT(YEAR FROM s) AS sy FROM words WHERE EXTRACT(MONTH FROM d) = 3 SAVE TO TABLE a
DO Show
SELECT CAST(n AS CHAR(5)) AS c, CAST(n AS NUMERIC(5,1)) AS n1, CAST(n AS INTEGER) AS i, ;
   CAST('12/25/2023' AS DATE) AS dt, CAST(d AS CHAR(10)) AS dc, CAST(1 AS BOOLEAN) AS ok, ;
   CAST(s AS DATE) AS sd, CAST(d AS TIMESTAMP) AS ts FROM words SAVE TO TABLE a
DO Show
USE a
DISPLAY STRUCTURE
USE
DECLARE bad[5]
bad[1] = "SELECT CAST(w AS NUMERIC(5,1)) AS x FROM words SAVE TO TABLE b"
bad[2] = "SELECT CAST(n AS NUMERIC(1,0)) AS x FROM words SAVE TO TABLE b"
bad[3] = "SELECT CAST(w AS DATE) AS x FROM words SAVE TO TABLE b"
bad[4] = "SELECT EXTRACT(YEAR FROM w) AS x FROM words SAVE TO TABLE b"
bad[5] = "SELECT CAST(n * 10000 AS SMALLINT) AS x FROM words SAVE TO TABLE b"
FOR i = 1 TO 5
   c = bad[i]
   TRY
      &c
      ? i, "ran"
   CATCH (Exception e)
      ? i, e.code, e.message
   ENDTRY
NEXT

PROCEDURE Show
USE a
LIST
USE
RETURN
