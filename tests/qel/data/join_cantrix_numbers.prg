* A .db table's own fields go into a joined table, and into a copy through
* a relation, as what they are: a DBF takes BCD numbers as numeric fields
* with their places, and a DBF of a lower level its longs and times as
* numbers (a time its milliseconds); a .db takes each field's own type
* back, also when the other table of the join is a DBF.
CREATE TABLE "kinds.db" (id SMALLINT, qty DECIMAL(6,1), t TIME)
INSERT INTO "kinds.db" (id, qty) VALUES (1, 4.5)
INSERT INTO "kinds.db" (id, qty) VALUES (2, -2)
USE kinds.db
REPLACE ALL t WITH CTOT("10:20:30")
COPY TO other TYPE CANTRIX
CREATE TABLE names (id NUMERIC(3), name CHAR(4))
INSERT INTO names VALUES (1, 'ann')
INSERT INTO names VALUES (2, 'bob')
SELECT 2
USE other.db
SELECT 1
JOIN WITH other TO plain FOR id = other->id FIELDS id, qty
JOIN WITH other TO both FOR id = other->id FIELDS qty, other->id TYPE CANTRIX
SET RELATION TO RECNO() INTO other
COPY TO related FIELDS id, other->qty
SET RELATION TO
USE names IN 2
JOIN WITH names TO mixed FOR id = names->id FIELDS id, qty, t, names->name TYPE CANTRIX
SELECT 2
JOIN WITH kinds TO lower FOR id = kinds->id FIELDS name, kinds->id, kinds->t
SET RELATION TO RECNO() INTO kinds
COPY TO lowrel FIELDS name, kinds->id, kinds->t, kinds->qty
CLOSE ALL
USE plain
? TYPE("qty"), FLENGTH(2), FDECIMAL(2)
LIST
USE related
? TYPE("qty"), FLENGTH(2), FDECIMAL(2)
LIST
USE both.db
LIST
USE mixed.db
? TYPE("t")
LIST
USE lower
LIST
USE lowrel
? TYPE("t"), FLENGTH(3), FLENGTH(4), FDECIMAL(4)
LIST
USE
