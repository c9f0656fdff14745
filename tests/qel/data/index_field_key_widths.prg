* A tag or index on a character field takes the field's width as its key
* length: wider than an index file's key (240 in a multiple-index file, 100
* in a single-index file) it is refused with error 32, as a key expression
* of that length is, and the production index stays one that opens again.
SET SAFETY OFF
CREATE TABLE wide (w241 CHAR(241), w240 CHAR(240), w101 CHAR(101), w100 CHAR(100))
USE wide EXCLUSIVE
APPEND BLANK
REPLACE w241 WITH "b", w240 WITH "b", w101 WITH "b", w100 WITH "b"
APPEND BLANK
REPLACE w241 WITH "a", w240 WITH "a", w101 WITH "a", w100 WITH "a"
TRY
  INDEX ON w241 TAG w241
CATCH (Exception e)
  ? "241 tag:", e.code, e.message, TAGCOUNT()
ENDTRY
INDEX ON w240 TAG w240
TRY
  INDEX ON w101 TO w101
CATCH (Exception e)
  ? "101 ndx:", e.code, e.message
ENDTRY
INDEX ON w100 TO w100
USE
USE wide ORDER w240
SEEK "a"
? "240 tag:", FOUND(), RECNO(), TAGCOUNT()
SET INDEX TO w100
SEEK "b"
? "100 ndx:", FOUND(), RECNO()
