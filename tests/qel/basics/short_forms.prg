* A statement keyword may be written short. The short forms that have an
* entry of their own in the keyword table (REPL, LOCA, UNLO, REST, ENDT)
* compile as their full keyword, as the longer abbreviations do.
SET TALK OFF
SET SAFETY OFF
CREATE TABLE t (name CHAR(10), n NUMERIC(3, 0))
USE t
APPEND BLANK
REPL name WITH "ann", n WITH 1
APPEND BLANK
REPLA name WITH "bob", n WITH 2
LOCA FOR n = 2
? FOUND(), name
LOCAT FOR n = 1
? FOUND(), name
UNLO
USE
x = 5
SAVE TO mem
x = 0
REST FROM mem ADDITIVE
? x
TEXT
  a text block closed by ENDT
ENDT
? "after the text"
