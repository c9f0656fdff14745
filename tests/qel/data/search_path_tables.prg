* A table that is not in the current folder is found along SET PATH by USE
* and APPEND FROM, with its production index; one found nowhere is still
* error 30, and so is one left off the path.
SET SAFETY OFF
MD data
CREATE TABLE data/stock (sku CHAR(4), qty NUMERIC(4,0))
USE data/stock EXCLUSIVE
APPEND BLANK
REPLACE sku WITH "A1", qty WITH 5
APPEND BLANK
REPLACE sku WITH "B2", qty WITH 7
INDEX ON sku TAG sku
USE
SET PATH TO nowhere, data
USE stock ORDER sku
SEEK "B2"
? FOUND(), qty, ALIAS(), TAG()
? DBF()
USE
CREATE TABLE here (sku CHAR(4), qty NUMERIC(4,0))
USE here
APPEND FROM stock FOR qty > 6
? RECCOUNT(), sku, DBF()
USE
TRY
  USE nosuch
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
SET PATH TO
TRY
  USE stock
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
