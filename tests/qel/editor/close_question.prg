* Closing a changed text asks under the source editor's caption: Cancel
* keeps the window and its change, No closes it and the file keeps the
* text it had.
SET DESIGN ON
MODIFY COMMAND kept.prg
TESTUI("keys", "* ")
TESTUI("framecommand", 2058)
? TESTUI("windows")
TESTUI("framecommand", 2058)
? TESTUI("windows")
DO kept
