* A value an INSERT or UPDATE cannot store is reported with its field as
* the error's context and no further entry: giving up record locks that the
* writer never took (an insert, a .db table's working copy) does not put
* "no lock is held" in its place.
CREATE TABLE p (name CHAR(3), amt NUMERIC(5,1))
INSERT INTO p VALUES ('a', 1)
CREATE TABLE "d.db" (name CHAR(3), amt NUMERIC(5,1))
INSERT INTO "d.db" VALUES ('a', 1)
DECLARE bad[4]
bad[1] = "INSERT INTO p VALUES ('x', 'lots')"
bad[2] = "INSERT INTO p VALUES ('x', 123456)"
bad[3] = "UPDATE p SET amt = 'lots'"
bad[4] = [UPDATE "d.db" SET amt = 'lots']
FOR i = 1 TO 4
   c = bad[i]
   TRY
      &c
   CATCH (DbException e)
      ? i, e.errors.size, e.errors[1].code, e.errors[1].context
   ENDTRY
NEXT
USE p
LIST
