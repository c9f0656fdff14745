* While SET DATABASE TO names a data source, the copy commands that make a
* table say that they are not available for it (no engine error), make
* nothing on the source and leave the selected table as it was; SET
* DATABASE TO back to the folder copies again.
CREATE TABLE emp (name CHAR(10), sal NUMERIC(8,2))
INSERT INTO emp VALUES ("ann", 1500)
INSERT INTO emp VALUES ("bob", 2000)
USE emp
OPEN DATABASE SHOP
SET DATABASE TO SHOP
TRY
  COPY TO emp2
CATCH (Exception e)
  ? "copy:", e.code, e.message
ENDTRY
TRY
  COPY STRUCTURE TO emp3
CATCH (Exception e)
  ? "structure:", e.code, e.message
ENDTRY
TRY
  COPY STRUCTURE EXTENDED TO emp4
CATCH (Exception e)
  ? "extended:", e.code, e.message
ENDTRY
d = NEW Database("SHOP")
? ALEN(d.getSchema("tables"), 1)
? ALIAS(), RECCOUNT()
SET DATABASE TO
COPY TO emp2
USE emp2
? RECCOUNT(), name
