* name = name + x (and - x) where the selected table has a field of that
* name: the memory variable of the name first takes the field's value, then
* the sum; the field is not changed. Made when missing, overwritten when it
* held a value, also inside a loop where the record moves.
SET SAFETY OFF
CREATE TABLE stock (sku CHAR(4), qty NUMERIC(4,0), price NUMERIC(6,2))
USE stock
APPEND BLANK
REPLACE sku WITH "A1", qty WITH 5, price WITH 1.25
APPEND BLANK
REPLACE sku WITH "B2", qty WITH 7, price WITH 2.5
GO 1
qty = qty + 1
? qty, m->qty
qty = 100
qty = qty - 2
? qty, m->qty
price = price + 0.5
? price, m->price
sku = sku + "x"
? sku, m->sku
?
GO TOP
SCAN
  qty = qty + 10
  ?? m->qty
ENDSCAN
?
USE
? qty
qty = qty + 1
? qty
