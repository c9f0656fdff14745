* COPY TO ... TYPE CANTRIX WITH PRODUCTION builds the source's index tags
* on the new .db table, its key fields found by name (also for a FIELDS
* list in another order); a tag on an expression the table's indexes
* cannot take is refused after the records are copied.
SET TALK OFF
CREATE TABLE src (name CHAR(6), amt NUMERIC(8,2), note BLOB(10,1))
USE src EXCLUSIVE
APPEND BLANK
REPLACE name WITH "bob", amt WITH 2, note WITH "b memo"
APPEND BLANK
REPLACE name WITH "ann", amt WITH 1, note WITH "a memo"
APPEND BLANK
REPLACE name WITH "cid", amt WITH 3
INDEX ON name TAG name
INDEX ON amt TAG amt DESCENDING
COPY TO whole TYPE CANTRIX WITH PRODUCTION
COPY TO picked TYPE CANTRIX FIELDS amt, name WITH PRODUCTION
COPY TO bare TYPE CANTRIX
INDEX ON UPPER(name) TAG up
TRY
  COPY TO upper TYPE CANTRIX WITH PRODUCTION
CATCH (Exception e)
  ? "expression tag:", e.code
ENDTRY
USE whole.db
? TAGCOUNT(), TAG(1), TAG(2)
SET ORDER TO name
LIST name, amt
SET ORDER TO amt
LIST name, amt
USE picked.db
SET ORDER TO name
LIST
USE bare.db
? TAGCOUNT()
USE upper.db
? RECCOUNT()
