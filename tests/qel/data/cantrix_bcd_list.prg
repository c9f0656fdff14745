* A .db BCD number lists and prints with its own places, not SET DECIMALS,
* as a BCD field does.
CREATE TABLE "places.db" (qty DECIMAL(6,1), rate DECIMAL(8,3), price MONEY)
INSERT INTO "places.db" (qty, rate, price) VALUES (4.5, 1.25, 3.25)
INSERT INTO "places.db" (qty, rate, price) VALUES (-12, 0, 1)
USE places.db
LIST
GO TOP
? qty, rate
USE
