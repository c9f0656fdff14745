* A statement over tagged fields scans a tag's key range where SQLite's
* planner takes it (an equality on a text, number or date field, a range on
* a number or date field), and SQLite tests every record the range gives:
* each answer is the same with the tags and without them, also for texts
* that differ in case or in trailing blanks, numbers that fall between the
* field's places, and values of another kind.
* Its answers replace the tables of the run before.
SET SAFETY OFF
SET EXCLUSIVE OFF
CREATE TABLE parts (k CHAR(6), v NUMERIC(6,2), d DATE, name CHAR(8))
CREATE TABLE stock (k CHAR(6), v NUMERIC(6,2), d DATE, qty NUMERIC(4,0))
INSERT INTO parts VALUES ('abc', 1.5, '2024-01-15', 'lower')
INSERT INTO parts VALUES ('ABC', 2, '2023-12-31', 'upper')
INSERT INTO parts VALUES ('Abc', -3.25, '2024-06-01', 'mixed')
INSERT INTO parts VALUES ('ab', 2.01, NULL, 'short')
INSERT INTO parts VALUES ('', NULL, '2024-01-01', 'blank')
INSERT INTO stock VALUES ('abc   ', 1.5, '2024-01-15', 10)
INSERT INTO stock VALUES ('ABC', 1.50, '2024-06-01', 20)
INSERT INTO stock VALUES ('abcd', 2, '2023-12-31', 30)
INSERT INTO stock VALUES ('ab', -3.25, '2024-01-01', 40)
INSERT INTO stock VALUES ('', 7, NULL, 50)
DECLARE q[16]
q[1] = "SELECT p.name, s.qty FROM parts p, stock s WHERE p.k = s.k ORDER BY 1, 2"
q[2] = "SELECT p.name, s.qty FROM parts p INNER JOIN stock s ON p.v = s.v ORDER BY 1, 2"
q[3] = "SELECT p.name, s.qty FROM parts p INNER JOIN stock s ON p.d = s.d ORDER BY 1, 2"
q[4] = "SELECT p.name, s.qty FROM parts p LEFT JOIN stock s ON s.k = p.k ORDER BY 1, 2"
q[5] = "SELECT name FROM parts WHERE k = 'abc   ' ORDER BY 1"
q[6] = "SELECT name FROM parts WHERE k = 'ab' ORDER BY 1"
q[7] = "SELECT name FROM parts WHERE k = 'abc' COLLATE NOCASE ORDER BY 1"
q[8] = "SELECT name FROM parts WHERE k = '' ORDER BY 1"
q[9] = "SELECT name FROM parts WHERE v = 1.505 OR v = '2' ORDER BY 1"
q[10] = "SELECT name FROM parts WHERE v > 1.499 AND v <= 2.005 ORDER BY 1"
q[11] = "SELECT name FROM parts WHERE v < 'x' ORDER BY 1"
q[12] = "SELECT name FROM parts WHERE v >= -3.25 AND v < 2 ORDER BY 1"
q[13] = "SELECT name FROM parts WHERE d >= '01/01/2024' ORDER BY 1"
q[14] = "SELECT name FROM parts WHERE d BETWEEN '2023-12-31' AND '01/15/2024' ORDER BY 1"
q[15] = "SELECT name FROM parts WHERE k IN ('ABC', 'Abc', 'x') ORDER BY 1"
q[16] = "SELECT COUNT(*) AS n FROM stock s WHERE s.v IN (SELECT v FROM parts WHERE k > 'a')"
? "without tags"
DO Answers
USE parts EXCLUSIVE
INDEX ON k TAG k
INDEX ON v TAG v
INDEX ON d TAG d
USE stock EXCLUSIVE
INDEX ON k TAG k
INDEX ON v TAG v
INDEX ON d TAG d
USE
? "with tags"
DO Answers

PROCEDURE Answers
FOR i = 1 TO ALEN(q)
   c = q[i]
   &c SAVE TO TABLE answer
   USE answer
   ? STR(i, 2) + ":"
   SCAN
      FOR f = 1 TO FLDCOUNT()
         v = FIELD(f)
         ?? " " + IIF(ISBLANK(&v), ".", LTRIM(RTRIM(TRANSFORM(&v, ""))))
      NEXT
      ?? ";"
   ENDSCAN
   USE
NEXT
RETURN
