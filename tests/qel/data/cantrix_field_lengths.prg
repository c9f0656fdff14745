* A .db field's object tells its own logical type, and a BCD number's
* length is the width its values list and print in.
CREATE TABLE "lens.db" (qty DECIMAL(6,1), rate DECIMAL(8,3), n SMALLINT, price MONEY)
INSERT INTO "lens.db" (qty, rate, n, price) VALUES (4.5, 1.25, 7, 3.25)
t = new TableDef()
t.tableName = "lens.db"
t.load()
FOR i = 1 TO t.fields.size
  f = t.fields[i]
  ? f.fieldName, f.type, f.length, f.logicalType
NEXT
USE lens.db
? qty
USE
