* A field listed with /R in SET FIELDS reads only while the list is on:
* REPLACE and BLANK refuse it with 286 and the record keeps its value; with
* SET FIELDS OFF it takes writes again.
CREATE TABLE stock (id NUMERIC(3,0), qty NUMERIC(4,0))
USE stock
APPEND BLANK
REPLACE id WITH 1, qty WITH 5
SET FIELDS TO id, qty /R
? qty
TRY
  REPLACE qty WITH 999
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  REPLACE id WITH 2, stock->qty WITH 998
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  BLANK FIELDS qty
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
REPLACE id WITH 3
? id, qty
SET FIELDS OFF
REPLACE qty WITH 6
? id, qty
