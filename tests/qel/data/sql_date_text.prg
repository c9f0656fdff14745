* A date field takes a text of the form YYYY-MM-DD (or an empty text for
* the blank date) from SQL; a text that reads as no date is refused with
* nothing written, not stored as a blank.
CREATE TABLE d (n NUMERIC(3,0), dt DATE)
INSERT INTO d VALUES (1, '2020-01-15')
INSERT INTO d VALUES (2, '')
DECLARE bad[3]
bad[1] = "01/15/2020"
bad[2] = "garbage"
bad[3] = "2020-13-45"
FOR i = 1 TO 3
   t = bad[i]
   TRY
      INSERT INTO d VALUES (3, :t)
   CATCH (Exception e)
      ? t, e.code, e.message
   ENDTRY
NEXT
TRY
   UPDATE d SET dt = 'soon' WHERE n = 1
CATCH (Exception e)
   ? "update:", e.code
ENDTRY
USE d
LIST
