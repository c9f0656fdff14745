* readModal(): refused on an MDI form (262) and on an open form (340),
* false without controls and menu; a form whose controls cannot take the
* focus ends at once. With a menu the loop runs: close(value) from a timer
* ends it with that value, the script's "form close" and "form esc" end it
* after canClose, and with nothing left it ends as the system menu's Close
* does, even when canClose refuses. Every ending answers false but close(v).
* Nested modal runs end from the inside out.
PUBLIC f, t
f = NEW Form("Orders")
Attempt("f.readModal()")
f.mdi = .F.
? "empty", f.readModal(), f.hWnd
f.open()
Attempt("f.readModal()")
f.close()
c = NEW Container(f)
f.onOpen = {; ? "open", This.hWnd <> 0}
f.onClose = {; ? "close"}
? "no focus", f.readModal(), f.hWnd
f.menuFile = "bar"
* close() in onOpen: the run ends before its loop.
f.onOpen = {; ? "open and close"; This.close()}
? "closed in onOpen", f.readModal(), f.hWnd
f.onOpen = {; ? "open", This.hWnd <> 0}
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; f.close(5)}
t.enabled = .T.
? "timer", f.readModal(), f.hWnd
? "answer close", f.readModal()
f.canClose = {|| .F.}
? "esc refused, then system close", f.readModal(), f.hWnd
* Form B runs modally from a timer of modal form A and closes A: B's loop
* passes the ending on, B's cleanup runs, then A's loop ends with the value.
PUBLIC a, b, ta, tb
a = NEW Form("A")
a.mdi = .F.
a.menuFile = "bar"
a.onClose = {; ? "close A"}
b = NEW Form("B")
b.mdi = .F.
b.menuFile = "bar"
b.onClose = {; ? "close B"}
ta = NEW Timer()
ta.interval = 0.02
ta.onTimer = {; ta.enabled = .F.; ? "B answers", b.readModal()}
tb = NEW Timer()
tb.interval = 0.02
tb.onTimer = {; tb.enabled = .F.; ? "A closing"; a.close(7)}
b.onOpen = {; tb.enabled = .T.}
ta.enabled = .T.
? "A answers", a.readModal(), a.hWnd, b.hWnd

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception e)
      ? cCode, e.code, e.message
   ENDTRY
RETURN
