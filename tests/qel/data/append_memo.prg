* APPEND MEMO: a file's text added to the end of a memo, or in its place
* with OVERWRITE.
SET TALK OFF
CREATE TABLE notes (name CHAR(5), body BLOB(10, 1))
USE notes
APPEND BLANK
REPLACE name WITH "ANN"
APPEND MEMO body FROM f.txt
APPEND MEMO body FROM g.txt
? LEN(body), body
APPEND BLANK
APPEND MEMO body FROM g.txt
APPEND MEMO body FROM g.txt OVERWRITE
? LEN(body), body
GO 1
? LEN(body)
* Only a memo field takes a file; a missing file changes nothing.
TRY
  APPEND MEMO name FROM g.txt
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  APPEND MEMO body FROM nothere.txt
CATCH (Exception e)
  ? e.code
ENDTRY
? LEN(body)
* APPEND FROM a text file with FOR needs the whole record in the text line:
* a table with a memo field is refused with a message, nothing appended.
SET SAFETY OFF
COPY TO n.txt TYPE SDF
APPEND FROM n.txt TYPE SDF FOR .T.
? RECCOUNT()
APPEND FROM n.txt TYPE SDF
? RECCOUNT()
