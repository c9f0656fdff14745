* The error panel's Fix opens the failing program in the editor at the
* error line while the program waits. Saved, the corrected program runs
* again from its caller's statement (the check reads the file back);
* closed without saving, the same error is reported again; a program the
* command level started (this one) ends after its correction is saved.
* While it is being corrected the editor runs nothing. The keys are typed
* once the failing file's editor is in front.
SET DESIGN ON
PUBLIC t, cWanted, cKeys
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; TypeInto()}
cWanted = "sub.prg"
cKeys = "{SHIFT-END}x = 1{F9}"
t.enabled = .T.
DO sub
? "back in main"
cWanted = "two.prg"
cKeys = "{CTRL-F4}"
t.enabled = .T.
DO two
? "after two"
h = NEW File()
h.open("sub.prg")
? h.gets(), "/", h.gets()
h.close()
cWanted = "fix_error.prg"
cKeys = "{SHIFT-END}? 'fixed'{F9}"
t.enabled = .T.
z = notdefined
? "not reached"

PROCEDURE TypeInto
   cTitles = LOWER(TESTUI("windows"))
   IF AT(cWanted + " - source editor|", cTitles) = 1 .OR. AT("correcting: " + cWanted + " - source editor|", cTitles) = 1
      t.enabled = .F.
      IF cWanted == "sub.prg"
         ? "fixing:", TESTUI("enabled", 2452), TESTUI("enabled", 2455), LEFT(TESTUI("windows"), AT("|", cTitles) - 1)
      ENDIF
      TESTUI("keys", cKeys)
   ENDIF
