* COPY TO ARRAY fills an array a row per record; COPY TABLE, RENAME TABLE
* and DELETE TABLE handle a table by its name.
SET TALK OFF
USE people
DECLARE grid[2, 2]
COPY TO ARRAY grid
? grid[1, 1], grid[1, 2], grid[2, 1], grid[2, 2]
* A vector is one row: only the first record is copied.
DECLARE ages[5]
GO 2
COPY TO ARRAY ages FIELDS age, name REST
? ages[1], ages[2], ages[3]
DECLARE names[3, 1]
COPY TO ARRAY names FIELDS name FOR age > 30
? names[1, 1], names[2, 1], names[3, 1]
USE
COPY TABLE people TO crew
RENAME TABLE crew TO staff
COPY TABLE staff TO gone TYPE TAZRA
? FILE("crew.dbf"), FILE("staff.dbf"), FILE("gone.dbf")
DELETE TABLE gone
? FILE("gone.dbf")
USE staff
? RECCOUNT(), name
USE
TRY
   DELETE TABLE nowhere
CATCH (Exception e)
   ? "missing table", e.code
ENDTRY
