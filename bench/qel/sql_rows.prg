* The rows of the SQL phase: a table of 200k rows (made as the table phase
* makes its table, with a group number), a 50k-row copy for the UPDATEs and
* the same copy in a folder of its own. Run by sql_phase.prg and on its own
* by bench/sql_vs_sqlite3.sh, which then times each statement by itself.
SET TALK OFF
SET SAFETY OFF
CREATE TABLE sphase (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), grp NUMERIC(4,0))
USE sphase EXCLUSIVE
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM" + STR((i * 7919) % 200000, 10), qty WITH i, price WITH (i % 1000) / 4, grp WITH i % 100
NEXT
GO TOP
COPY TO supdate NEXT 50000
TRY
   MKDIR sphase_aside
CATCH (Exception e)
ENDTRY
GO TOP
COPY TO sphase_aside/supdate NEXT 50000
USE
