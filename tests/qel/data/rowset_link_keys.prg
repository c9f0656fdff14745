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
USE orders EXCLUSIVE
INDEX ON item TAG byitem
USE
m = NEW Query("select * from custs")
DO Append WITH "select * from orders"
DO Append WITH "select * from 'orders.db'"
* The order changed under the link: a new row fills the new key's field;
* another master, whose field stands elsewhere, fills the same one.
d = NEW Query("select * from orders")
d.rowset.indexName = "BYCUST"
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "CODE"
d.rowset.indexName = "BYITEM"
DO Blank
d.rowset.indexName = "BYCUST"
DO Blank
m2 = NEW Query("select town, code from custs")
d.rowset.masterRowset = m2.rowset
d.rowset.masterFields = "CODE"
DO Blank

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

PROCEDURE Blank
d.rowset.beginAppend()
? "[" + d.rowset.fields["CUST"].value + "][" + d.rowset.fields["ITEM"].value + "]"
d.rowset.abandon()
RETURN
