* Fixing an error in a file an editor shows already: the correction opens
* in a frame of its own over the same text, so the saved correction is
* what the open editor shows too; that editor stays open when the
* correction's frame closes.
SET DESIGN ON
PUBLIC t
MODIFY COMMAND sub.prg
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; TypeInto()}
t.enabled = .T.
DO sub
? "back in main"
? TESTUI("windows")
h = NEW File()
h.open("sub.prg")
? h.gets(), "/", h.gets()
h.close()

PROCEDURE TypeInto
   IF AT("correcting: sub.prg - source editor|", LOWER(TESTUI("windows"))) = 1
      t.enabled = .F.
      TESTUI("keys", "{SHIFT-END}x = 2{F9}")
   ENDIF
