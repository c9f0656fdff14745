* TableDef objects: a new one takes the current database and its driver
* name as its table type; a table type written in another case changes
* nothing; binding the second table type turns a ".dbf" name into ".db"
* and back. load reads the table's fields, tags, record count and level,
* after which tableType and language are read-only.
t = NEW TableDef()
? t.className, t.tableType, t.database.driverName, "[" + t.tableName + "]", t.recordCount, "[" + t.primaryKey + "]"
? t.fields.className, t.indexes.className, t.constraints.className, t.fields.size, t.fields.parent == t
t.tableType = "standard"
? t.tableType
t.tableName = "x.dbf"
t.tableType = "CANTRIX"
? t.tableName, t.tableType
t.tableType = "tazra"
? t.tableName, t.tableType
o = NEW Object()
c = NEW TableDef(o)
? c.parent == o
TRY
   t.database = 5
CATCH (Exception e)
   ? "database = 5", e.code
ENDTRY
USE people EXCLUSIVE
INDEX ON name TAG name
INDEX ON STR(age, 3) + name TAG agename FOR age > 30 DESCENDING
USE
t = NEW TableDef()
t.tableName = "people"
t.load()
? t.tableType, t.recordCount, t.version, t.fields.size, t.indexes.size, t.language
FOR i = 1 TO t.fields.size
   f = t.fields[i]
   ? f.className, f.fieldName, f.type, f.length, f.decimalLength
NEXT
FOR i = 1 TO t.indexes.size
   x = t.indexes[i]
   ? x.className, x.indexName, x.expression, "[" + x.forExpression + "]", x.descending, x.unique, x.parent == t
NEXT
* A second load reads the same structure again, not twice.
t.load()
? t.fields.size, t.indexes.size
TRY
   t.tableType = "CANTRIX"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   t.language = "DB437US0"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   t.recordCount = 5
CATCH (Exception e)
   ? e.code
ENDTRY
* A table that is not there: the engine's error, and nothing loaded.
n = NEW TableDef()
n.tableName = "nosuch"
TRY
   n.load()
CATCH (Exception e)
   ? "nosuch", e.code
ENDTRY
? n.fields.size
