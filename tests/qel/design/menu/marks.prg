* What the inspector lists of the current item: no shortCut for an item
* with a submenu, no shortCut and checked for a separator (nor its text),
* no separator, shortCut and checked for a bar entry. The marks stay on an
* object when the selection moves on and change when it comes back.
SET DESIGN ON
MODIFY MENU orders.mnu
Marks("bar entry")
TESTUI("keys", "{DOWN}")
Marks("item")
TESTUI("keys", "{DOWN}")
Marks("with submenu")
TESTUI("keys", "{DOWN}")
Marks("separator")
r = TESTUI("menuroot")
? "root:", TESTUI("hidden", r)
TESTUI("command", 2029)

PROCEDURE Marks(label)
   ? label + ":", TESTUI("hidden", TESTUI("menucurrent"))
   RETURN
