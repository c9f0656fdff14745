* TOTAL: a record per run of one key value, the numeric fields totalled and
* the rest taken from the run's first record; a total too wide for its
* field is written as asterisks and said once per command, as REPLACE says it.
SET TALK OFF
CREATE TABLE sales (region CHAR(5), amount NUMERIC(6,2), qty NUMERIC(3), note CHAR(6))
USE sales
APPEND BLANK
REPLACE region WITH "EAST", amount WITH 10.5, qty WITH 2, note WITH "first"
APPEND BLANK
REPLACE region WITH "EAST", amount WITH 4.25, qty WITH 1, note WITH "second"
APPEND BLANK
REPLACE region WITH "WEST", amount WITH 999.99, qty WITH 9, note WITH "big"
APPEND BLANK
REPLACE region WITH "WEST", amount WITH 0.01, qty WITH 995, note WITH "more"
APPEND BLANK
REPLACE region WITH "EAST", amount WITH 1, qty WITH 1, note WITH "again"
TOTAL ON region TO bysum
USE bysum
? RECCOUNT()
GO 1
? region, amount, qty, note
GO 3
? region, amount, qty, note
USE sales
SET TALK ON
TOTAL ON region TO qtys FIELDS qty FOR note <> "big"
SET TALK OFF
USE qtys
LIST region, amount, qty
USE sales
TRY
   TOTAL ON region TO bad FIELDS note
CATCH (Exception e)
   ? "not numeric", e.code
ENDTRY
? FILE("bad.dbf")
* With SET FIELDS on the new table holds the list: calculated fields too,
* totalled when numeric (all numeric items without FIELDS, else the ones
* named); a total too wide becomes asterisks here as well.
SET FIELDS TO region, qty, twice = amount * 2, tag = "r" + region
TOTAL ON region TO calc
TOTAL ON region TO calc2 FIELDS twice
TRY
   TOTAL ON region TO bad2 FIELDS tag
CATCH (Exception e)
   ? "not numeric", e.code
ENDTRY
SET FIELDS OFF
USE calc
LIST
USE calc2
LIST
? FILE("bad2.dbf")
