* ALTER TABLE keeps every tag of a table, tags on expressions and with FOR
* conditions too: their keys are made again on the rewritten table. A key
* that cannot be made leaves the table as it was, with its own error.
SET SAFETY OFF
CREATE TABLE emp (name CHAR(10), sal NUMERIC(8,2), dept CHAR(4))
INSERT INTO emp VALUES ("ann", 300, "A")
INSERT INTO emp VALUES ("Bob", 100, "B")
INSERT INTO emp VALUES ("cid", 200, "A")
USE emp EXCLUSIVE
INDEX ON UPPER(name) TAG uname
INDEX ON STR(sal,8,2) TAG ssal FOR dept = "A"
USE
ALTER TABLE emp ADD email CHAR(20)
USE emp ORDER uname
? FLDCOUNT(), TAGCOUNT()
s = ""
SCAN
   s = s + TRIM(name) + " "
ENDSCAN
? s
SET ORDER TO ssal
s = ""
SCAN
   s = s + TRIM(name) + " "
ENDSCAN
? s
SET ORDER TO uname
? SEEK("BOB"), RECNO()
APPEND BLANK
REPLACE name WITH "abe", dept WITH "A", sal WITH 50
SET ORDER TO ssal
GO TOP
? name
USE
ALTER TABLE emp DROP email
USE emp ORDER uname
? FLDCOUNT(), TAGCOUNT(), KEY(1), KEY(2), FOR(2)
* A tag whose key reads a variable that is gone.
USE emp EXCLUSIVE
PUBLIC suffix
suffix = "x"
INDEX ON name + suffix TAG withvar
USE
RELEASE suffix
TRY
   ALTER TABLE emp ADD extra CHAR(2)
CATCH (Exception e)
   ? "refused", e.code, e.message
ENDTRY
USE emp
? FLDCOUNT(), TAGCOUNT(), RECCOUNT()
USE
