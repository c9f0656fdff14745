* A .db long leaves out -2147483648 (its bytes read as blank), and no
* value wider than 32 bits wraps into a long or a short.
CREATE TABLE "longs.db" (id SMALLINT, n INTEGER)
ON ERROR ? "error", ERROR(), MESSAGE()
INSERT INTO "longs.db" (id, n) VALUES (1, -2147483648)
INSERT INTO "longs.db" (id, n) VALUES (2, 3000000000)
INSERT INTO "longs.db" (id, n) VALUES (4294967297, 1)
INSERT INTO "longs.db" (id, n) VALUES (3, -2147483647)
UPDATE "longs.db" SET n = n - 1
UPDATE "longs.db" SET n = 5000000000
ON ERROR
USE longs.db
LIST
USE
