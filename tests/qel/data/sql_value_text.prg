* A field takes from SQL a text that reads as a value of its kind: a date
* YYYY-MM-DD or in the program's date format, a number, a logical as a number or T/F/Y/N, TRUE/FALSE,
* YES/NO; an empty text is the blank value. Any other text is refused with
* nothing written, not stored as a blank date, a zero or false.
CREATE TABLE d (n NUMERIC(5,1), dt DATE, ok BOOLEAN)
INSERT INTO d VALUES (1, '2020-01-15', 'T')
INSERT INTO d VALUES ('2.5', '', 'no')
INSERT INTO d VALUES ('', '2021-02-03', '1')
INSERT INTO d VALUES (4, '02/29/2024', 'Y')
DECLARE bad[6]
bad[1] = "INSERT INTO d VALUES (3, '15/01/2020', true)"
bad[2] = "INSERT INTO d VALUES (3, 'garbage', true)"
bad[3] = "INSERT INTO d VALUES (3, '2020-13-45', true)"
bad[4] = "INSERT INTO d VALUES ('abc', '', true)"
bad[5] = "INSERT INTO d VALUES (3, '', 'x')"
bad[6] = "UPDATE d SET n = 'lots' WHERE n = 1"
FOR i = 1 TO 6
   c = bad[i]
   TRY
      &c
      ? i, "ran"
   CATCH (Exception e)
      ? i, e.code, "cannot be converted" $ e.message
   ENDTRY
NEXT
t = "soon"
TRY
   UPDATE d SET dt = :t WHERE n = 1
CATCH (Exception e)
   ? "update:", e.code
ENDTRY
USE d
LIST
