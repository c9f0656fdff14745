* A TableDef reads the structure of a .db table that a live query of the
* program has open (the table takes one writer, the query), and the query
* goes on writing it.
CREATE TABLE "parts.db" (code CHAR(6), qty INTEGER, PRIMARY KEY (code))
INSERT INTO "parts.db" VALUES ("P2", 20)
INSERT INTO "parts.db" VALUES ("P1", 10)
q = NEW Query('select * from "parts.db"')
t = NEW TableDef()
t.tableName = "parts.db"
t.load()
? t.fields.size, t.fields[2].fieldName, t.recordCount, t.primaryKey
q.rowset.fields["QTY"].value = 5
? q.rowset.save()
q.active = .F.
q.active = .T.
? q.rowset.fields["CODE"].value, q.rowset.fields["QTY"].value
