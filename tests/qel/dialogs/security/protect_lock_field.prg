* The rights dialog lists a table's fields but not its lock-information
* field, which has no rights of its own: CONVERT's _TAZRALOCK is not
* offered (the second answer, which asks for it, is cancelled).
CREATE TABLE people (name CHAR(10), age NUMERIC(3))
USE people EXCLUSIVE
CONVERT
? FCOUNT(), FIELD(3)
USE
PROTECT
