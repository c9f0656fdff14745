* ALTER TABLE rewrites a local table with columns added and dropped, every
* record kept; a column that is not there, one that is there already and a
* table in use each leave the table as it was.
ALTER TABLE people ADD email CHAR(20), ADD COLUMN born DATE
USE people
? FLDCOUNT()
REPLACE email WITH "ann@x" FOR name = "ANN"
USE
ALTER TABLE people DROP age
USE people
LIST
USE
TRY
   ALTER TABLE people DROP nosuch
CATCH (Exception e)
   ? "drop", e.code, e.message
ENDTRY
TRY
   ALTER TABLE people ADD name CHAR(3)
CATCH (Exception e)
   ? "add", e.code, e.message
ENDTRY
USE people
TRY
   ALTER TABLE people ADD x CHAR(1)
CATCH (Exception e)
   ? "in use", e.code
ENDTRY
USE
TRY
   ALTER TABLE people ADD x CHAR(1) DROP
CATCH (Exception e)
   ? "syntax", e.code
ENDTRY
