* A .db table's BCD numbers go into a joined table, and into a copy through
* a relation, as the numbers they are: a DBF takes them as numeric fields
* with their places, a .db as BCD again.
CREATE TABLE "kinds.db" (id SMALLINT, qty DECIMAL(6,1))
INSERT INTO "kinds.db" (id, qty) VALUES (1, 4.5)
INSERT INTO "kinds.db" (id, qty) VALUES (2, -2)
USE kinds.db
COPY TO other TYPE CANTRIX
SELECT 2
USE other.db
SELECT 1
JOIN WITH other TO plain FOR id = other->id FIELDS id, qty
JOIN WITH other TO both FOR id = other->id FIELDS qty, other->id TYPE CANTRIX
SET RELATION TO RECNO() INTO other
COPY TO related FIELDS id, other->qty
CLOSE ALL
USE plain
? TYPE("qty"), FLENGTH(2), FDECIMAL(2)
LIST
USE related
? TYPE("qty"), FLENGTH(2), FDECIMAL(2)
LIST
USE both.db
LIST
USE
