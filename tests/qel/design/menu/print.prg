* Printing a menu design: the window's caption centred at the top, the
* menu below it on white with the drop-down that leads to the current item.
SET DESIGN ON
MODIFY MENU orders.mnu
TESTUI("keys", "{DOWN}{DOWN}{DOWN}{DOWN}")
SET PRINTER TO menu.pdf
TESTUI("command", 2030)
? FILE("menu.pdf")
TESTUI("command", 2029)
