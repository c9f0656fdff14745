* APPEND FROM a table brings its memo texts along, with FOR and without,
* a memo longer than a block and an empty one alike.
CREATE TABLE src (name CHAR(5), notes BLOB(10,1))
CREATE TABLE dst (name CHAR(5), notes BLOB(10,1))
USE src
APPEND BLANK
REPLACE name WITH "ANN", notes WITH "first memo"
APPEND BLANK
REPLACE name WITH "BOB"
APPEND BLANK
REPLACE name WITH "CID", notes WITH REPLICATE("long ", 200)
USE dst
APPEND FROM src
APPEND FROM src FOR name <> "ANN"
SCAN
   ? name, LEN(notes), LEFT(notes, 10)
ENDSCAN
