* A new row of a detail rowset takes its master's values into the key
* fields of its index, whatever the master calls them: a tag on a plain
* field of another name (orders' CUST under customers' CODE) and a .db
* index on that field alike; saved, the row belongs to its master.
CREATE TABLE custs (code CHAR(3), town CHAR(8))
CREATE TABLE orders (cust CHAR(3), item CHAR(6))
USE custs
APPEND BLANK
REPLACE code WITH "ann", town WITH "Ely"
USE orders EXCLUSIVE
APPEND BLANK
REPLACE cust WITH "ann", item WITH "ink"
INDEX ON cust TAG bycust
COPY TO orders.db TYPE CANTRIX
USE orders.db EXCLUSIVE
INDEX ON cust TAG bycust
USE
m = NEW Query("select * from custs")
DO Append WITH "select * from orders"
DO Append WITH "select * from 'orders.db'"

PROCEDURE Append(sql)
d = NEW Query(sql)
d.rowset.indexName = "BYCUST"
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "CODE"
d.rowset.beginAppend()
? "[" + d.rowset.fields["CUST"].value + "]", d.rowset.modified
d.rowset.fields["ITEM"].value = "mug"
? d.rowset.save(), d.rowset.count()
d.active = .F.
RETURN
