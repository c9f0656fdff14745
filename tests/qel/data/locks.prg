* Record and table locks of a shared table, the record lists of LOCK(),
* UNLOCK with nothing held, the locks of an exclusive table, and EMPTY()
* and ISBLANK() of values and fields.
SET EXCLUSIVE OFF
USE people SHARED
GO 2
? "list", LOCK("1,3", 1), RECNO()
? "outside", LOCK("1,3,5", 1), RLOCK("0,1"), LOCK("", 1), LOCK("1;2", 1)
? "current", RLOCK(), FLOCK()
UNLOCK ALL
UNLOCK ALL
UNLOCK IN people
? "after unlock", RECNO()
REPLACE age WITH 43
? age
* A table locked again after a change under its lock is one lock still:
* the UNLOCK that follows frees it for another work area.
? "table", FLOCK()
REPLACE age WITH 44
? FLOCK()
UNLOCK
SELECT 2
USE people SHARED AGAIN ALIAS other
? "other", FLOCK()
USE
SELECT 1
USE people EXCLUSIVE
? "exclusive", RLOCK(), FLOCK(), LOCK("2", 1), LOCK("9", 1)
GO BOTTOM
SKIP
? "at the end", RLOCK(), EMPTY(name), ISBLANK(name)
GO 1
? EMPTY(0), EMPTY(0.0), EMPTY(""), EMPTY("  "), EMPTY(.F.), EMPTY(CTOD("")), EMPTY(1), EMPTY("a")
? EMPTY(age), EMPTY(name), ISBLANK(0), ISBLANK("  "), ISBLANK(name), ISBLANK(CTOD(""))
