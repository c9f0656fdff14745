* A .db short stores -32767..32767: the bytes of -32768 read as blank.
* A value outside is refused with an error, never dropped unsaid, and a
* refused statement leaves the table as it was.
CREATE TABLE "shorts.db" (id SMALLINT, n SMALLINT)
ON ERROR ? "error", ERROR(), MESSAGE()
INSERT INTO "shorts.db" (id, n) VALUES (1, -32768)
INSERT INTO "shorts.db" (id, n) VALUES (2, 40000)
INSERT INTO "shorts.db" (id, n) VALUES (3, -40000)
INSERT INTO "shorts.db" (id, n) VALUES (4, -32767)
INSERT INTO "shorts.db" (id, n) VALUES (5, 32767)
INSERT INTO "shorts.db" (id, n) VALUES (6, 0)
UPDATE "shorts.db" SET n = -32768 WHERE id = 4
UPDATE "shorts.db" SET n = 40000 WHERE id = 6
UPDATE "shorts.db" SET n = n - 1
ON ERROR
USE shorts.db
LIST
USE
UPDATE "shorts.db" SET n = n + 1 WHERE id <> 5
USE shorts.db
LIST
USE
* The record commands take what a 16-bit field takes (-32767 to 65534,
* else 192), and the engine refuses what of that a .db short cannot hold.
USE shorts.db
ON ERROR ? "error", ERROR(), MESSAGE()
REPLACE n WITH -32768
REPLACE n WITH 65535
REPLACE n WITH 40000
REPLACE n WITH -32767
ON ERROR
USE
USE shorts.db
LIST
USE
