* The mouse in the menu designer: a click selects the item under it (the
* gaps below an item belong to it); an item dragged before another moves
* with its submenu; a drop onto the item itself, into its own submenu, or
* of a separator onto the bar changes nothing; the right button selects.
SET DESIGN ON
MODIFY MENU orders.mnu
TESTUI("click", "active", 55, 8)
? "help:", TESTUI("pane", 30008)
TESTUI("click", "active", 20, 8)
? "file:", TESTUI("pane", 30008)
TESTUI("click", "active", 30, 85)
? "quit:", TESTUI("pane", 30008)
* Quit dragged onto Open goes before it.
TESTUI("down", "active", 30, 85)
TESTUI("move", "active", 30, 50)
TESTUI("move", "active", 30, 30)
TESTUI("up", "active", 30, 30)
? "moved:", TESTUI("pane", 30008)
DO Items
* Recent (with its submenu) onto its own first item: refused.
TESTUI("click", "active", 30, 70)
? "recent:", TESTUI("pane", 30008)
TESTUI("down", "active", 30, 70)
TESTUI("move", "active", 130, 72)
TESTUI("up", "active", 130, 72)
? "refused:", TESTUI("pane", 30008)
TESTUI("click", "active", 130, 72)
? "its submenu was under the mouse:", TESTUI("pane", 30008)
* The separator onto the bar: refused; onto another item it moves.
TESTUI("click", "active", 30, 90)
? "line:", TESTUI("pane", 30008)
TESTUI("down", "active", 30, 90)
TESTUI("move", "active", 35, 90)
TESTUI("move", "active", 55, 8)
TESTUI("up", "active", 55, 8)
DO Items
TESTUI("down", "active", 30, 90)
TESTUI("move", "active", 35, 90)
TESTUI("move", "active", 30, 30)
TESTUI("up", "active", 30, 30)
DO Items
TESTUI("rclick", "active", 55, 8)
? "right button:", TESTUI("pane", 30008)
TESTUI("command", 2029)

* The texts a save would write, in order.
PROCEDURE Items
   LOCAL s, i, line
   s = TESTUI("menusource")
   ?
   DO WHILE LEN(s) > 0
      i = AT(CHR(13) + CHR(10), s)
      IF i = 0
         i = LEN(s) + 1
      ENDIF
      line = LEFT(s, i - 1)
      s = IIF(i + 2 > LEN(s), "", SUBSTR(s, i + 2))
      IF "text =" $ line
         ?? LTRIM(SUBSTR(line, AT("=", line) + 1)) + " "
      ENDIF
   ENDDO
   RETURN
