* REPLACE of fields in another work area writes that area's record with the
* selected one's (an outside reader sees both while the tables stay open),
* and with no table in the selected area and no scope it writes the other
* area's current record once.
CREATE TABLE orders (id NUMERIC(3,0), cust NUMERIC(3,0))
CREATE TABLE buyers (cid NUMERIC(3,0), total NUMERIC(6,0))
SELECT 2
USE buyers
FOR i = 1 TO 2
  APPEND BLANK
  REPLACE cid WITH i, total WITH 0
NEXT
SELECT 1
USE orders
FOR i = 1 TO 3
  APPEND BLANK
  REPLACE id WITH i, cust WITH 2 - (i % 2)
NEXT
SET RELATION TO cust INTO buyers
GO 1
REPLACE buyers->total WITH 55, id WITH 10
REPLACE ALL buyers->total WITH buyers->total + 1
RUN cp buyers.dbf buyers.seen
GO 2
SELECT 3
REPLACE buyers->total WITH 7
RUN cp buyers.dbf buyers.once
TRY
  REPLACE ALL buyers->total WITH 8
CATCH (Exception e)
  ? "a scope needs a table here:", e.code
ENDTRY
SELECT buyers
LIST
