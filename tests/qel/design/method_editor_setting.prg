* A design's method editor comes back with the next design when it was
* open as the design closed; closed by the user, the next design opens
* without it.
SET DESIGN ON
MODIFY FORM desk.wfm
f = TESTUI("designed")
? TESTUI("windows")
TESTUI("command", f, 2128)
? TESTUI("windows")
f.close()
MODIFY FORM desk.wfm
f = TESTUI("designed")
? TESTUI("windows")
TESTUI("command", f, 2128)
TESTUI("framecommand", 2029)
? TESTUI("windows")
f.close()
MODIFY FORM desk.wfm
f = TESTUI("designed")
? TESTUI("windows")
f.close()
