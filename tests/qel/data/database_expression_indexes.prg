* A Database makes DBF tags on key expressions as INDEX ON does: the keys
* are evaluated on the table's records in no work area; a key that cannot
* be evaluated raises its own error.
CREATE TABLE mydata/emp4 (name CHAR(10), sal NUMERIC(8,2))
USE mydata/emp4 EXCLUSIVE
APPEND BLANK
REPLACE name WITH "cy", sal WITH 300
APPEND BLANK
REPLACE name WITH "Bo", sal WITH 12.5
APPEND BLANK
REPLACE name WITH "al", sal WITH 40
USE
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
names = {"salx", "namex", "bad", "sum"}
keys = {"STR(sal,8,2)", "UPPER(name)", "nosuch + 1", "sal + LEN(TRIM(name))"}
FOR k = 1 TO ALEN(keys)
   i = NEW DbfIndex()
   i.indexName = names[k]
   i.expression = keys[k]
   TRY
      ? names[k], d.createIndex("emp4", i)
   CATCH (Exception e)
      ? names[k], e.code, e.message
   ENDTRY
NEXT
d.active = .F.
USE :MYDATA:emp4
? TAGCOUNT()
FOR t = 1 TO TAGCOUNT()
   SET ORDER TO (t)
   GO TOP
   ? TAG(t), KEY(t), name
   SKIP
   ?? name
   SKIP
   ?? name
NEXT
SET ORDER TO namex
? SEEK("BO"), sal
