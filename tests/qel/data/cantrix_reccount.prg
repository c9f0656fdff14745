* RECCOUNT() of a .db table counts its records as they are: a deleted one
* is gone at once, exclusive or shared, and the count holds after reopening.
CREATE TABLE "cnt.db" (id NUMERIC(4,0))
USE cnt.db EXCLUSIVE
FOR i = 1 TO 6
   APPEND BLANK
   REPLACE id WITH i
NEXT
? RECCOUNT()
GO 2
DELETE
? RECCOUNT()
DELETE ALL FOR id > 4
? RECCOUNT()
APPEND BLANK
REPLACE id WITH 9
COUNT TO n
? RECCOUNT(), n
USE cnt.db
? RECCOUNT()
GO TOP
DELETE
? RECCOUNT()
USE
USE cnt.db
? RECCOUNT()
