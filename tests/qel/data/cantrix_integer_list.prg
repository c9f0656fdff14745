* A .db short or long lists as wide as its widest value with its sign:
* the 4 bytes it is kept in are no width for 20000 or 40001.
CREATE TABLE "ints.db" (id SMALLINT, n INTEGER)
INSERT INTO "ints.db" (id, n) VALUES (20000, 40001)
INSERT INTO "ints.db" (id, n) VALUES (-32767, -2147483647)
INSERT INTO "ints.db" (id, n) VALUES (7, 2147483647)
USE ints.db
LIST
LIST n, id FOR id > 0
USE
