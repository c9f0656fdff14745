* 10,000 peek round trips on a DDE link to a topic the program serves
* itself (target: at most 0.5 s).
PUBLIC t
t = NEW DDETopic("sheet")
t.onPeek = {|item| 42}
l = NEW DDELink()
IF .NOT. l.initiate("TAZRA", "sheet")
   ? "no conversation"
   RETURN
ENDIF
n = 10000
s = SECONDS()
FOR i = 1 TO n
   v = l.peek("A1")
NEXT
elapsed = SECONDS() - s
? "seconds", elapsed
l.terminate()
