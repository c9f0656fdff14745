* A rowset's filter condition reads the rowset's fields by name, also when a
* memory variable of the same name exists and no table is open in the
* selected work area; the variable is read again once the filter is done.
SET SAFETY OFF
CREATE TABLE stock (sku CHAR(4), qty NUMERIC(4,0))
USE stock
APPEND BLANK
REPLACE sku WITH "A1", qty WITH 5
APPEND BLANK
REPLACE sku WITH "B2", qty WITH 7
APPEND BLANK
REPLACE sku WITH "C3", qty WITH 14
USE
qty = 1000
q = NEW Query()
q.sql = "SELECT * FROM stock"
q.active = .T.
q.rowset.filter = "MOD(qty, 7) = 0 .AND. qty - 1 > 5"
q.rowset.first()
DO WHILE .NOT. q.rowset.endOfSet
  ? q.rowset.fields["SKU"].value
  q.rowset.next()
ENDDO
? qty, qty + 1
