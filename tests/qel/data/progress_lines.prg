* With SET TALK on long work shows on the progress line, which is standard
* error while standard output is a file, one line each: the engine's share
* done after every 1 000 records, its record count when the total is not
* known (SQL), and the running count of a command that walks records every
* SET ODOMETER records (the first record's count, which a terminal shows,
* is no line of its own). With SET TALK off nothing.
SET SAFETY OFF
CREATE TABLE big (k NUMERIC(6, 0), v CHAR(10))
USE big EXCLUSIVE
FOR i = 1 TO 2500
   APPEND BLANK
   REPLACE k WITH 2501 - i, v WITH STR(i)
NEXT
INDEX ON k TAG k
SET TALK ON
SET ODOMETER TO 1000
INDEX ON v TAG v
PACK
USE
SELECT COUNT(*) AS n FROM big SAVE TO TABLE answer
USE big EXCLUSIVE
REPLACE ALL k WITH k + 1
SET TALK OFF
INDEX ON k TAG k2
? "done"
