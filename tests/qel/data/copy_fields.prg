* COPY TO follows the SET FIELDS list when it is on: fields of related
* tables (blank where the relation finds no record) and calculated fields
* (typed by the value they give) go into the new table value by value, as
* fields of another work area named in FIELDS do. A copy that fails part
* way leaves no table behind; a text file takes fields of its table only.
SET TALK OFF
CREATE TABLE towns (name CHAR(10), town CHAR(8))
INSERT INTO towns VALUES ("ANN", "OSLO")
INSERT INTO towns VALUES ("CID", "ROMA")
USE towns IN 2 EXCLUSIVE
SELECT 2
INDEX ON name TAG name
SELECT 1
USE people
SET RELATION TO name INTO towns
SET FIELDS TO name, dbl = age * 2, towns->town, old = age > 30, tag = "x" + name
COPY TO b FOR dbl < 80
TRY
  COPY TO b.txt TYPE SDF
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
CLEAR FIELDS
SET FIELDS TO name, bad = IIF(name = "BOB", nosuchvar, 1)
TRY
  COPY TO h
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? FILE("h.dbf"), FILE("b.txt")
SET FIELDS OFF
COPY TO c FIELDS age, towns->town
USE b
LIST STRUCTURE
LIST
USE c
LIST
* The record path writes the other table kinds under their own names too.
USE people
SET FIELDS TO name, next = age + 1
COPY TO w TYPE WJ2
COPY TO v TYPE CANTRIX
SET FIELDS OFF
USE w.wj2
LIST
USE v.db
LIST
