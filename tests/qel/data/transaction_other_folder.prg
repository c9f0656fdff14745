* A table the session's database opens from another folder: a rollback
* that answers true has taken back every change of the transaction, so a
* DBF there is not changed while a transaction is open (error 234), and a
* .db there goes back with the rest; outside a transaction both change.
MD other
CREATE TABLE "other/t.dbf" (id NUMERIC(4,0), name CHAR(10))
INSERT INTO "other/t.dbf" (id, name) VALUES (1, 'one')
CREATE TABLE "other/p.db" (id SMALLINT, name CHAR(12), PRIMARY KEY (id))
INSERT INTO "other/p.db" (id, name) VALUES (1, 'one')
CREATE TABLE "here.dbf" (id NUMERIC(4,0), name CHAR(10))
INSERT INTO "here.dbf" (id, name) VALUES (1, 'one')
SELECT 1
USE here
SELECT 2
USE other\t
? BEGINTRANS()
SELECT 1
REPLACE name WITH "here"
SELECT 2
TRY
  REPLACE name WITH "changed"
CATCH (Exception e)
  ? "replace:", e.code
ENDTRY
TRY
  APPEND BLANK
CATCH (Exception e)
  ? "append:", e.code
ENDTRY
TRY
  UPDATE "other/t.dbf" SET name = 'sql' WHERE id = 1
CATCH (Exception e)
  ? "update dbf:", e.code
ENDTRY
TRY
  UPDATE "other/p.db" SET name = 'sql' WHERE id = 1
CATCH (Exception e)
  ? "update db:", e.code
ENDTRY
? ROLLBACK(), RECCOUNT(), name, here->name
* The commit keeps what the transaction wrote, and nothing it refused.
? BEGINTRANS()
SELECT 1
REPLACE name WITH "kept"
SELECT 2
TRY
  REPLACE name WITH "changed"
CATCH (Exception e)
  ? "replace:", e.code
ENDTRY
? COMMIT(), name, here->name
* Outside a transaction the table changes as any other.
REPLACE name WITH "after"
USE
SELECT 1
USE
USE other/t
? RECCOUNT(), name
* A .db there takes part: its rollback and commit hold.
USE other/p.db
? BEGINTRANS()
REPLACE name WITH "changed"
? ROLLBACK(), name
? BEGINTRANS()
REPLACE name WITH "kept"
? COMMIT()
USE
USE other/p.db
? name
USE
* Opened there inside the transaction: the rollback takes it back too.
? BEGINTRANS()
USE other/p.db
REPLACE name WITH "inside"
? ROLLBACK(), name
USE
USE other/p.db
? name
USE
* A whole table made, dropped, renamed or copied there inside the
* transaction is refused as its changes are: a rollback could not take it
* back. In the database's folder the rollback undoes each.
? BEGINTRANS()
TRY
  CREATE TABLE "other/n.dbf" (id NUMERIC(4,0))
CATCH (Exception e)
  ? "create dbf:", e.code
ENDTRY
TRY
  CREATE TABLE "other/n.db" (id SMALLINT)
CATCH (Exception e)
  ? "create db:", e.code
ENDTRY
TRY
  DROP TABLE "other/t.dbf"
CATCH (Exception e)
  ? "drop dbf:", e.code
ENDTRY
TRY
  DROP TABLE "other/p.db"
CATCH (Exception e)
  ? "drop db:", e.code
ENDTRY
TRY
  RENAME TABLE "other/t.dbf" TO "other/u.dbf"
CATCH (Exception e)
  ? "rename:", e.code
ENDTRY
TRY
  COPY TABLE "here.dbf" TO "other/c.dbf"
CATCH (Exception e)
  ? "copy:", e.code
ENDTRY
CREATE TABLE "made.dbf" (id NUMERIC(4,0))
DROP TABLE "here.dbf"
? ROLLBACK()
? FILE("other/n.dbf"), FILE("other/n.db"), FILE("other/t.dbf"), FILE("other/p.db"), FILE("other/u.dbf"), FILE("other/c.dbf")
? FILE("made.dbf"), FILE("here.dbf")
* Outside a transaction they are made and dropped as anywhere.
CREATE TABLE "other/n.dbf" (id NUMERIC(4,0))
DROP TABLE "other/n.dbf"
? FILE("other/n.dbf")
