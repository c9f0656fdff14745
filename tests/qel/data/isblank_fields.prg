* ISBLANK() of a DBF field answers the field's own blank test: a numeric or
* logical field never written is blank, one holding 0 or .F. is not; EMPTY()
* finds both empty. A .db field that holds nothing is not blank (its value
* is null), a memo without text is; the end of the table is blank.
CREATE TABLE d (name CHAR(10), amt NUMERIC(8,2), ok BOOLEAN, dt DATE, m BLOB(10,1))
INSERT INTO d (name) VALUES ('x')
INSERT INTO d VALUES ('y', 0, FALSE, '2020-01-02', 'memo')
USE d
APPEND BLANK
REPLACE amt WITH 0
FOR i = 1 TO 3
   GO i
   ? i, ISBLANK(name), ISBLANK(amt), ISBLANK(ok), ISBLANK(dt), ISBLANK(m), EMPTY(amt), EMPTY(ok)
NEXT
SKIP
? EOF(), ISBLANK(amt), ISBLANK(ok)
COPY TO "d.db"
USE "d.db"
FOR i = 1 TO 3
   GO i
   ? i, ISBLANK(name), ISBLANK(amt), ISBLANK(ok), ISBLANK(dt), ISBLANK(m), EMPTY(amt), EMPTY(ok)
NEXT
USE
