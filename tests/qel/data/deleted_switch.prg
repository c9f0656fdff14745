* SET DELETED reaches the tables already open in every work area.
CREATE TABLE dsa (n NUMERIC(3))
CREATE TABLE dsb (n NUMERIC(3))
USE dsa
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE n WITH i
NEXT
GO 1
DELETE
SELECT 2
USE dsb
APPEND BLANK
REPLACE n WITH 7
DELETE
APPEND BLANK
REPLACE n WITH 8
SELECT 1
GO 3
REPLACE n WITH 30
SET DELETED ON
* The pending change was posted, the pointer stays where it was.
? RECNO(), n
GO TOP
? RECNO(), n
COUNT TO c
? c
SELECT 2
GO TOP
? RECNO(), n
SET DELETED OFF
GO TOP
? RECNO(), n
SELECT 1
GO TOP
? RECNO(), n
COUNT TO c
? c
CLOSE ALL
USE dsa
GO 3
? n
USE
