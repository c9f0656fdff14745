* APPEND FROM ... FOR with memo fields: every appended record reads its own
* memo, also after the last record, which FOR turned away.
SET TALK OFF
CREATE TABLE src (name CHAR(4), note BLOB(10, 1))
USE src
APPEND BLANK
REPLACE name WITH "ann", note WITH "first note"
APPEND BLANK
REPLACE name WITH "bob", note WITH "second note"
APPEND BLANK
REPLACE name WITH "cid", note WITH "third note"
COPY STRUCTURE TO dst
USE dst
APPEND FROM src
APPEND FROM src FOR name <> "cid"
SCAN
  ? RECNO(), name, note
ENDSCAN
USE
USE dst
GO 4
? "reopened:", name, note
