* A table copied under its own name into the other table format is a file
* of its own beside the open one; under its own name and format it is the
* table in use.
SET TALK OFF
SET SAFETY OFF
CREATE TABLE stock (item CHAR(4), qty NUMERIC(3))
USE stock
APPEND BLANK
REPLACE item WITH "nut", qty WITH 12
APPEND BLANK
REPLACE item WITH "bolt", qty WITH 7
COPY TO stock TYPE CANTRIX
SORT TO stock TYPE CANTRIX ON item
TRY
  COPY TO stock
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? FILE("stock.db"), RECCOUNT()
USE stock.db
LIST
