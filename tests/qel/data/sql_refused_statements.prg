* A statement refused part way changes nothing: the records it changed
* before the refused one go back (of a .db table too), inside a transaction
* of the program's too, where the statements before it stay until the
* program's rollback.
CREATE TABLE p (name CHAR(3), amt NUMERIC(5,1))
INSERT INTO p VALUES ('a', 1)
INSERT INTO p VALUES ('b', 100)
INSERT INTO p VALUES ('c', 3)
DECLARE bad[3]
bad[1] = "UPDATE p SET amt = amt * 100"
bad[2] = "INSERT INTO p SELECT name, amt * 100 FROM p"
bad[3] = "UPDATE p SET name = 'z', amt = CASE WHEN name = 'c' THEN 'lots' ELSE 2 END"
FOR i = 1 TO 3
   c = bad[i]
   TRY
      &c
      ? i, "ran"
   CATCH (Exception e)
      ? i, e.code
   ENDTRY
NEXT
USE p
LIST
USE
? BEGINTRANS()
UPDATE p SET amt = amt + 1 WHERE name = 'a'
TRY
   UPDATE p SET amt = amt * 100
CATCH (Exception e)
   ? e.code
ENDTRY
q = NEW Query("select name, amt from p")
? q.rowset.fields["AMT"].value
q.active = .F.
? ROLLBACK()
USE p
LIST
USE
? FILE("p.dbf.jnl"), FILE("p.dbf.jnl2")
CREATE TABLE "c.db" (name CHAR(3), amt NUMERIC(5,1))
INSERT INTO "c.db" VALUES ('a', 1)
INSERT INTO "c.db" VALUES ('b', 100)
TRY
   UPDATE "c.db" SET amt = CASE WHEN name = 'b' THEN 'lots' ELSE amt + 1 END
CATCH (Exception e)
   ? e.code
ENDTRY
USE c.db
LIST
USE
