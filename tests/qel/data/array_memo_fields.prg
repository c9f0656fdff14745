* Memo fields take no array element: COPY TO ARRAY leaves them out, and
* APPEND FROM ARRAY and REPLACE FROM ARRAY pass over them, so that the rows
* of one table go back into a table of the same fields.
CREATE TABLE notes (id NUMERIC(3,0), body BLOB(10,1), tag CHAR(4))
USE notes
APPEND BLANK
REPLACE id WITH 1, body WITH "first memo", tag WITH "one"
APPEND BLANK
REPLACE id WITH 2, body WITH "second memo", tag WITH "two"
DECLARE rows[2, 2]
COPY TO ARRAY rows
? rows[1, 1], rows[1, 2], rows[2, 1], rows[2, 2]
APPEND FROM ARRAY rows
DECLARE one[3]
one[1] = 9
one[2] = "nine"
one[3] = "left over"
GO 1
REPLACE FROM ARRAY one
LIST id, tag, body
