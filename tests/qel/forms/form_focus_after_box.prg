* A message box owned by the main frame gives the activation back to the
* window that had it: a top-level form and an MDI form both get the focus
* back on the control they had, and activeControl still names it.
t = NEW Form("Top")
t.mdi = .F.
t.metric = 6
t.move(10, 10, 300, 200)
t.onGotFocus = {; ? "top got focus"}
t1 = NEW EntryField(t)
t2 = NEW EntryField(t)
t2.top = 40
m = NEW Form("Mdi")
m.metric = 6
m1 = NEW EntryField(m)
m2 = NEW EntryField(m)
m2.top = 40
Visit(t, t2)
Visit(m, m2)

PROCEDURE Visit(f, second)
   f.open()
   TESTUI("pump")
   TESTUI("keys", "{TAB}")
   ? f.text, TESTUI("focus") == second, f.activeControl == second
   ? MSGBOX("hello", "Box", 0)
   TESTUI("pump")
   ? f.text, TESTUI("focus") == second, f.activeControl == second
   TESTUI("keys", "x")
   ? "[" + TRIM(second.value) + "]"
   f.close()
RETURN
