* menuFile runs the menu program with the form as its parameter; the
* menus it builds work the form (a form without controls but with a menu
* runs modally); a name that is found neither as .mnu nor as .mno raises 7
* and leaves the menu file the form had.
PUBLIC f, t
f = NEW Form()
f.text = "Orders"
f.mdi = .F.
f.menuFile = "orders"
? f.menuFile
TRY
   f.menuFile = "nosuch"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? f.menuFile
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; TESTUI("keys", "{F7}")}
t.enabled = .T.
? "modal", f.readModal()
