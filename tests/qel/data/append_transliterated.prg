* APPEND FROM a table of another code page takes its bytes as they are,
* and with SET LDCONVERT ON its characters: texts and memo texts are
* written in the target's code page.
SET TALK OFF
CREATE TABLE win (name CHAR(6), note BLOB(10, 1))
USE win
APPEND FROM dos
SET LDCONVERT ON
APPEND FROM dos
APPEND FROM dos FOR name = "caf"
LIST
GO 3
? note
