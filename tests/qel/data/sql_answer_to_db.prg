* An answer saved into a .db table keeps its values: the fields are written
* in that table's own layout, not as the answer's DBF record bytes.
CREATE TABLE p (name CHAR(10), amt NUMERIC(8,2), born DATE, ok BOOLEAN, note BLOB(10,1))
INSERT INTO p VALUES ('Ann', 1.25, '2024-02-29', 1, 'memo a')
INSERT INTO p VALUES ('Bob', -30, '1999-12-31', 0, NULL)
SELECT * FROM p SAVE TO TABLE "all.db"
SELECT name, amt * 2 AS twice FROM p SAVE TO TABLE "calc.db"
USE all.db
LIST
GO 1
? note
USE calc.db
LIST
USE
