* A date field compared with a text in local SQL compares as a date: the
* text is a date 'YYYY-MM-DD' or a date in the program's date format (SET
* DATE, SET CENTURY, SET EPOCH), on either side of the comparison, in
* BETWEEN and IN, with a tag on the field or without. A text that is no
* date, or names a day or month that is not there, refuses the statement,
* and nothing it would have changed changes.
* Its answers replace the tables of the run before.
SET SAFETY OFF
SET EXCLUSIVE OFF
CREATE TABLE dated (d DATE, n NUMERIC(3,0))
INSERT INTO dated VALUES ('06/15/2023', 1)
INSERT INTO dated VALUES ('2024-06-15', 2)
INSERT INTO dated VALUES ('01/01/2024', 3)
INSERT INTO dated VALUES (NULL, 4)
DECLARE q[7]
q[1] = "SELECT COUNT(*) AS n FROM dated WHERE d >= '01/01/2024'"
q[2] = "SELECT COUNT(*) AS n FROM dated WHERE d >= '2024-01-01'"
q[3] = "SELECT COUNT(*) AS n FROM dated WHERE '01/01/2024' > d"
q[4] = "SELECT COUNT(*) AS n FROM dated WHERE d BETWEEN '06/15/2023' AND '1/1/2024'"
q[5] = "SELECT COUNT(*) AS n FROM dated WHERE d IN ('06/15/2024', '2023-06-15')"
q[6] = "SELECT COUNT(*) AS n FROM dated WHERE d = '01/01/24'"
q[7] = "SELECT MAX(d) AS last FROM dated WHERE d < '12/31/2023'"
DO Answers
USE dated EXCLUSIVE
INDEX ON d TAG d
USE
DO Answers
SET DATE BRITISH
SET CENTURY ON
SELECT n FROM dated WHERE d = '15/06/2024' SAVE TO TABLE a
USE a
? "british", n
USE
DECLARE bad[4]
bad[1] = "SELECT n FROM dated WHERE d = '06/15/2024' SAVE TO TABLE a"
bad[2] = "SELECT n FROM dated WHERE d > 'soon' SAVE TO TABLE a"
bad[3] = "SELECT n FROM dated WHERE d = '' SAVE TO TABLE a"
bad[4] = "UPDATE dated SET n = n + 10 WHERE n = 1 OR d < '31/02/2024'"
FOR i = 1 TO 4
   c = bad[i]
   TRY
      &c
      ? i, "ran"
   CATCH (Exception e)
      ? i, e.code, e.message
   ENDTRY
NEXT
USE dated
LIST
USE

PROCEDURE Answers
FOR i = 1 TO ALEN(q)
   c = q[i]
   &c SAVE TO TABLE a
   USE a
   v = FIELD(1)
   ?? " " + IIF(TYPE(v) = "N", LTRIM(STR(&v)), DTOC(&v))
   USE
NEXT
?
RETURN
