* APPEND FROM a table of another code page takes its bytes as they are,
* and with SET LDCONVERT ON its characters: texts and memo texts are
* written in the target's code page. Text files likewise: with LDCONVERT
* on they hold the characters in the program's code page, both ways.
SET TALK OFF
CREATE TABLE win (name CHAR(6), note BLOB(10, 1))
USE dos
COPY TO raw.txt TYPE SDF
USE win
APPEND FROM dos
SET LDCONVERT ON
APPEND FROM dos
APPEND FROM dos FOR name = "caf"
LIST
GO 3
? note
USE dos
COPY TO ansi.txt TYPE SDF
COPY TO ansi.csv TYPE DELIMITED
COPY STRUCTURE TO back
USE back
APPEND FROM ansi.txt TYPE SDF
APPEND FROM ansi.csv TYPE DELIMITED
LIST name
