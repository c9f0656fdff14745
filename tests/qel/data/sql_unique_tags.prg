* A UNIQUE tag holds one record of each key: an SQL equality on its field
* finds (and deletes) every record of the key, instead of scanning the tag
* and missing the others.
CREATE TABLE p (name CHAR(3), amt NUMERIC(5,1))
INSERT INTO p VALUES ('a', 1)
INSERT INTO p VALUES ('a', 2)
INSERT INTO p VALUES ('b', 3)
USE p EXCLUSIVE
INDEX ON name TAG name UNIQUE
USE
SELECT COUNT(*) AS n, SUM(amt) AS total FROM p WHERE name = 'a' SAVE TO TABLE c
USE c
? n, total
USE
DELETE FROM p WHERE name = 'a'
USE p
LIST
