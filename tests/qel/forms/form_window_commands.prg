* The close commands of a form's menus go the way of its window's close:
* a canClose that refuses keeps the form. Designing a running form (the
* menu item, Shift+F2 or the system menu) needs the design permission and
* the form designer: without the designer the item is disabled and the
* command is refused with error 198, and the form keeps running; a form
* made in a file that declares no class cannot be designed (a box says
* so).
PUBLIC f, answer
answer = .F.
f = NEW PlainForm()
f.canClose = {|| answer}
f.open()
TESTUI("command", f, 2029)
? "refused", f.hWnd <> 0
answer = .T.
TESTUI("command", f, 2029)
? "closed", f.hWnd
f.open()
TESTUI("command", f, 2020)
? "closed", f.hWnd
f.open()
? "design", TESTUI("update", f, 2562), "run", TESTUI("update", f, 2561)
SET DESIGN ON
e = NEW EntryField(f)
e.setFocus()
hows = {"item", "keys"}
FOR n = 1 TO 2
   TRY
      IF n = 1
         TESTUI("command", f, 2562)
      ELSE
         TESTUI("keys", "{SHIFT-F2}")
      ENDIF
      ? hows[n], "designed nothing"
   CATCH (Exception x)
      ? hows[n], x.code, x.message
   ENDTRY
NEXT
? "still running", f.hWnd <> 0, TESTUI("focus") == e
SET DESIGN OFF
TESTUI("keys", "{SHIFT-F2}")
? "no permission: nothing"
f.close()
g = NULL
DO noclass WITH g
g.open()
SET DESIGN ON
TESTUI("command", g, 2562)
? "no class", g.hWnd <> 0
g.close()

* A form that takes the focus itself (it has no control to give it to)
* fires its onGotFocus; while it opens its handlers do not run yet.
h = NEW Form("Empty")
h.onGotFocus = {; ? "form got focus"}
h.open()
k = NEW Form("Other")
k.open()
? "other", TESTUI("focus") == k
h.setFocus()
? "back", TESTUI("focus") == h
k.close()
h.close()

CLASS PlainForm OF FORM
   this.text = "Plain"
ENDCLASS
