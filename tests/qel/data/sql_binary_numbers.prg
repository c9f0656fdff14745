* SQL keeps the fraction of a value written into a number field stored as
* a double (a .db number field, made for FLOAT); an exact number (a DBF
* numeric field, a .db BCD field) is rounded to its places.
CREATE TABLE "p.db" (name CHAR(4), age FLOAT)
INSERT INTO "p.db" VALUES ('A', 31.5)
UPDATE "p.db" SET age = age + 0.25
USE p.db
? name, age
USE
CREATE TABLE n (name CHAR(4), age NUMERIC(5,1))
INSERT INTO n VALUES ('B', 2.26)
UPDATE n SET age = age + 0.01
USE n
? name, age
USE
CREATE TABLE "e.db" (name CHAR(4), age NUMERIC(5,1))
INSERT INTO "e.db" VALUES ('C', 31.5)
UPDATE "e.db" SET age = age + 0.25
USE e.db
? name, age
USE
