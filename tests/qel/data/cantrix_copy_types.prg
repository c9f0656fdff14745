* A .db table copied into a new .db keeps each field's own type: shorts,
* money, bytes, BCD numbers and formatted memos come back as they were,
* not as the long integers, numbers and memos of the DBF the records pass
* through.
CREATE TABLE "kinds.db" (id SMALLINT, price MONEY, tag BYTES(3), qty DECIMAL(6,1), note BLOB(10,3))
INSERT INTO "kinds.db" (id, price, qty) VALUES (1, 3.25, 4.5)
INSERT INTO "kinds.db" (id, price, qty) VALUES (20000, 1.5, 2)
INSERT INTO "kinds.db" (id, price, qty) VALUES (20000, 2.75, 1)
USE kinds.db
COPY TO whole TYPE CANTRIX
COPY TO part FIELDS qty, id TYPE CANTRIX
* TOTAL sums the shorts: a sum that no short holds keeps the field a long.
TOTAL ON tag TO sums TYPE CANTRIX FIELDS id, price
SELECT 2
USE whole.db ALIAS other
SELECT 1
JOIN WITH other TO joined FOR id = other->id FIELDS id, price, other->tag TYPE CANTRIX
SELECT 2
USE
SELECT 1
USE whole.db
? TYPE("id"), TYPE("price"), TYPE("tag"), TYPE("qty"), TYPE("note")
LIST STR(id, 6), price, qty
USE part.db
LIST qty, STR(id, 6)
USE sums.db
? TYPE("id"), TYPE("price")
LIST STR(id, 6), price
USE joined.db
LIST STR(id, 6), price
USE
