* An alias whose type names an ODBC driver opens its data source: by OPEN
* DATABASE, by a Database object and by SET DATABASE TO; the statements of a
* program and Query objects run on the data source.
OPEN DATABASE SHOP
SET DATABASE TO SHOP
CREATE TABLE items (id INTEGER PRIMARY KEY, label CHAR(20), qty INTEGER)
INSERT INTO items VALUES (1, 'bolt', 10)
INSERT INTO items VALUES (2, 'nut', 25)
n = 3
INSERT INTO items VALUES (:n, 'washer', 40)
UPDATE items SET qty = qty + 1 WHERE id = 2
* A Database object on the same alias, and a Query on it.
d = NEW Database()
d.databaseName = "SHOP"
? d.active, d.open()
? d.active, d.getSchema("tables")[1]
q = NEW Query()
q.database = d
q.sql = "select id, label, qty from items order by id"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
  ? q.rowset.fields["id"].value, q.rowset.fields["label"].value, q.rowset.fields["qty"].value
  q.rowset.next()
ENDDO
q.active = .F.
* A statement the data source refuses gives its message.
TRY
  UPDATE nosuch SET qty = 1
CATCH (Exception e)
  ? "update:", e.code, e.message
ENDTRY
TRY
  d.executeSQL("insert into items values (1, 'again', 0)")
CATCH (Exception e)
  ? "insert:", e.code, e.message
ENDTRY
* An alias without a data source name is its own data source.
e = NEW Database()
e.databaseName = "LITE"
? e.open()
e.executeSQL("create table t (a integer)")
? e.getSchema("tables")[1]
e.close()
? e.active
* A data source the driver manager does not know.
g = NEW Database()
g.databaseName = "GONE"
TRY
  g.active = .T.
CATCH (Exception e)
  ? "gone:", e.code, g.active
  ? e.message
ENDTRY
TRY
  OPEN DATABASE GONE
CATCH (Exception e)
  ? "open gone:", e.code
ENDTRY
h = NEW Database("SHOP")
? h.active, h.driverName
TRY
  SELECT label, qty FROM items WHERE qty > 20 ORDER BY id SAVE TO TABLE big
  SELECT label FROM items WHERE qty > 20 ORDER BY id
  ? RECCOUNT(), label
  SET DATABASE TO
  USE big
  ? RECCOUNT(), label, qty
CATCH (Exception e)
  ? "select:", e.code, e.message
ENDTRY
* The data source's table list answers tableExists(); the table utilities
* run as statements on the source (a pack has no rows marked deleted to
* remove; reindex is the source's REINDEX); the work areas refuse its tables.
? d.tableExists("ITEMS"), d.tableExists("nosuch")
d.executeSQL("create table scratch (a integer, b char(5))")
d.executeSQL("insert into scratch values (1, 'x')")
? d.createIndex("scratch", "bya", "a"), d.renameTable("scratch", "spare"), d.tableExists("spare"), d.tableExists("scratch")
? d.dropIndex("spare", "bya"), d.emptyTable("spare"), d.dropTable("spare"), d.tableExists("spare")
* copyTable makes the source's columns and key anew and copies the rows;
* a missing source or a table of the new name is refused, the copy keeps
* the key.
? d.copyTable("items", "items2"), d.tableExists("items2")
q2 = NEW Query()
q2.database = d
q2.sql = "select id, label, qty from items2 order by id"
q2.active = .T.
? q2.rowset.count(), q2.rowset.fields["label"].value
q2.active = .F.
TRY
  d.copyTable("items", "items2")
CATCH (Exception e)
  ? "copy over:", e.code, e.message
ENDTRY
TRY
  d.copyTable("nosuch", "other")
CATCH (Exception e)
  ? "copy nosuch:", e.code, e.message, d.tableExists("other")
ENDTRY
TRY
  d.executeSQL("insert into items2 values (1, 'dup', 1)")
CATCH (Exception e)
  ? "copy keeps the key:", e.code
ENDTRY
? d.dropTable("items2")
? "pack and reindex:", d.packTable("items"), d.reindex("items")
TRY
  d.packTable("nosuch")
CATCH (Exception e)
  ? "pack nosuch:", e.code, e.message
ENDTRY
TRY
  d.reindex("nosuch")
CATCH (Exception e)
  ? "reindex nosuch:", e.code, e.message
ENDTRY
TRY
  d.dropTable("items; drop table items")
CATCH (Exception e)
  ? "drop:", e.code, e.message
ENDTRY
TRY
  d.dropTable("nosuch")
CATCH (Exception e)
  ? "drop nosuch:", e.code, e.message
ENDTRY
SET DATABASE TO SHOP
TRY
  USE items
CATCH (Exception e)
  ? "use:", e.code, e.message
ENDTRY
SET DATABASE TO
* A stored procedure is called on the data source; SQLite has none and
* refuses the call with its message.
sp = NEW StoredProc()
sp.database = d
sp.procedureName = "restock"
? sp.params.count()
TRY
  sp.active = .T.
CATCH (Exception e)
  ? "call:", e.code
  ? e.message
ENDTRY
p = NEW StoredProc()
p.database = d
p.procedureName = "restock"
p.params["amount"] = 5
TRY
  p.active = .T.
CATCH (Exception e)
  ? "call with a parameter:", e.code, e.message
ENDTRY
* A TableDef of a table of the data source: its columns, the key the
* driver tells and its rows; a table the source does not have gives the
* driver's message.
td = NEW TableDef()
td.database = d
td.tableName = "items"
td.load()
? td.fields.size, td.primaryKey, td.recordCount, td.fields[2].fieldName
td2 = NEW TableDef()
td2.database = d
td2.tableName = "nosuch"
TRY
  td2.load()
CATCH (Exception e)
  ? "load:", e.code, e.message
ENDTRY
d.close()
CLOSE DATABASES
