* A table written in place of another keeps none of the old one's companion
* files it does not own: no memo file or production index of a replaced
* DBF table, no blob file of a replaced .db table.
SET SAFETY OFF
CREATE TABLE m (name CHAR(10), notes BLOB(10,1))
USE m EXCLUSIVE
APPEND BLANK
REPLACE name WITH "a", notes WITH "old memo text"
INDEX ON name TAG name
USE
CREATE TABLE "m.db" (name CHAR(10), notes BLOB(10,1))
INSERT INTO "m.db" (name, notes) VALUES ('a', 'an old memo longer than its leader')
CREATE TABLE plain (name CHAR(10))
INSERT INTO plain VALUES ('b')
FOR i = 1 TO 6
   stem = "p" + LTRIM(STR(i))
   COPY FILE m.dbf TO (stem + ".dbf")
   COPY FILE m.dbt TO (stem + ".dbt")
   COPY FILE m.mdx TO (stem + ".mdx")
   COPY FILE m.db TO ("q" + LTRIM(STR(i)) + ".db")
   COPY FILE m.mb TO ("q" + LTRIM(STR(i)) + ".mb")
NEXT
USE plain
COPY TO p1
COPY TO "q1.db"
SORT TO p2 ON name
SORT TO "q2.db" ON name
TOTAL ON name TO p3
COPY STRUCTURE EXTENDED TO ext
USE
SELECT name FROM plain SAVE TO TABLE p4
SELECT name FROM plain SAVE TO TABLE "q4.db"
USE
CREATE p5 FROM ext
USE
* ALTER keeps the index, whose tag still fits; the memo file goes with the memo field.
ALTER TABLE p6 DROP notes
FOR i = 1 TO 6
   stem = LTRIM(STR(i))
   ? i, FILE("p" + stem + ".dbt"), FILE("p" + stem + ".mdx"), FILE("q" + stem + ".mb")
NEXT
* A table that replaces itself with its memo field keeps its memo file.
SELECT * FROM m SAVE TO TABLE m
USE
USE m
? FILE("m.dbt"), notes
USE
