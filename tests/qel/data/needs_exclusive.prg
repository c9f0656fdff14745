* A command that needs the table alone on a table opened shared (the
* default of network mode): error 110, and the terminal's report says the
* ways to open it alone.
SET SAFETY OFF
CREATE TABLE people (name CHAR(10))
USE people
INDEX ON name TAG name
? "not reached"
