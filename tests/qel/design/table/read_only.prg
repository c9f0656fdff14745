* A table marked read-only opens in a read-only designer: the title says
* so, the commands that would change it are disabled, nothing typed goes
* in and Down on the last row stays there.
SET DESIGN ON
CREATE TABLE fixed (name CHARACTER(10), qty NUMERIC(4, 0))
RUN chmod a-w fixed.dbf
USE fixed
MODIFY STRUCTURE
? TESTUI("windows")
* The table went into the recent files (as a table: action 3).
? TESTUI("tabledesigner", "recent")
? En(2018), En(2019), En(2020), En(3011), En(3012), En(3013), En(3014), En(3017)
TESTUI("keys", "xyz{TAB}")
? TESTUI("tabledesigner", "cell", 0, 1), TESTUI("tabledesigner", "current")
TESTUI("keys", "{DOWN}{DOWN}{DOWN}")
? TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "current")
* Closing asks nothing; the table is as it was.
? TESTUI("tabledesigner", "close"), TESTUI("tabledesigner", "open")
RUN chmod u+w fixed.dbf
USE fixed
? FCOUNT(), FIELD(1), FIELD(2)
USE

FUNCTION En(id)
   RETURN LTRIM(STR(id)) + IIF(TESTUI("enabled", id), "+", "-")
