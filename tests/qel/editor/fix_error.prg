* The error panel's Fix opens the failing program in the editor at the
* error line while the program waits. Saved, the corrected program runs
* again from its caller's statement (the check reads the file back);
* closed without saving, the same error is reported again; a program the
* command level started (this one) ends after its correction is saved.
* While it is being corrected the editor runs nothing.
SET DESIGN ON
PUBLIC t
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; Fixing(); TESTUI("keys", "{SHIFT-END}x = 1{F9}")}
t.enabled = .T.
DO sub
? "back in main"
t.onTimer = {; t.enabled = .F.; TESTUI("keys", "{CTRL-F4}")}
t.enabled = .T.
DO two
? "after two"
h = NEW File()
h.open("sub.prg")
? h.gets(), "/", h.gets()
h.close()
t.onTimer = {; t.enabled = .F.; TESTUI("keys", "{SHIFT-END}? 'fixed'{F9}")}
t.enabled = .T.
z = notdefined
? "not reached"

PROCEDURE Fixing
   ? "fixing:", TESTUI("enabled", 2452), TESTUI("enabled", 2455)
