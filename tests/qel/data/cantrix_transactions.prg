* .db tables take part in a program's transactions: rollback gives back
* what SQL statements wrote to the table and what record commands changed
* in a table open in a work area (opened before the transaction or inside
* it); commit keeps both.
CREATE TABLE "p.db" (id SMALLINT, name CHAR(12), PRIMARY KEY (id))
INSERT INTO "p.db" (id, name) VALUES (1, 'one')
INSERT INTO "p.db" (id, name) VALUES (2, 'two')
? BEGINTRANS()
INSERT INTO "p.db" (id, name) VALUES (3, 'three')
UPDATE "p.db" SET name = 'uno' WHERE id = 1
DELETE FROM "p.db" WHERE id = 2
? ROLLBACK()
q = NEW Query([SELECT id, name FROM "p.db" ORDER BY id])
DO WHILE .NOT. q.rowset.endOfSet
  ? q.rowset.fields["id"].value, q.rowset.fields["name"].value
  q.rowset.next()
ENDDO
q.active = .F.
USE p.db
? BEGINTRANS()
REPLACE name WITH "uno"
APPEND BLANK
REPLACE id WITH 3, name WITH "three"
? ROLLBACK(), RECCOUNT()
GO TOP
? name
LIST
* Opened inside the transaction: the rollback takes it back to how it
* was opened.
USE
? BEGINTRANS()
USE p.db
GO BOTTOM
DELETE
? RECCOUNT(), ROLLBACK(), RECCOUNT()
? BEGINTRANS()
GO TOP
REPLACE name WITH "eins"
? COMMIT()
USE
INSERT INTO "p.db" (id, name) VALUES (4, 'four')
? BEGINTRANS()
INSERT INTO "p.db" (id, name) VALUES (5, 'five')
UPDATE "p.db" SET name = 'vier' WHERE id = 4
? COMMIT()
USE p.db
LIST
USE
