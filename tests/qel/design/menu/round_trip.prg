* A hand-written menu file opened in the menu designer, an item typed in
* with the keys and saved: the file keeps its header lines and its method,
* a form that names it as its menuFile gets the designed menu, and opening
* the saved file again gives the same tree.
SET DESIGN ON
SET CENTURY OFF
MODIFY MENU orders.mnu
? TESTUI("caption")
* From the bar entry File down its drop-down to Quit; a new item before it.
TESTUI("keys", "{DOWN}{DOWN}{DOWN}{DOWN}")
? TESTUI("pane", 30008)
TESTUI("keys", "{INS}&Archive")
? TESTUI("pane", 30008)
TESTUI("command", 2018)
? TESTUI("caption")
ShowFile("orders.mnu")
? FILE("Backup of orders.mnu")
TESTUI("command", 2029)
* The saved menu runs on a form.
f = NEW Form()
f.mdi = .F.
f.menuFile = "orders.mnu"
Tree(f.root)
f.open()
TESTUI("keys", "{CTRL-Q}")
f.close()
* The saved file opened again gives the same tree.
MODIFY MENU orders.mnu
Tree(TESTUI("menuroot"))
TESTUI("command", 2029)

PROCEDURE Tree(root)
   Walk(root.file, "")
   Walk(root.file.open, "  ")
   Walk(root.file.recent.one, "    ")
   Walk(root.help.about, "  ")
   RETURN

* A list from its first item: "before" leads to the next and, after the
* last, back to the first.
PROCEDURE Walk(first, indent)
   LOCAL item
   item = first
   DO WHILE .T.
      ? indent + item.text, item.shortCut, item.checked, item.enabled, item.separator
      item = item.before
      IF item == first
         EXIT
      ENDIF
   ENDDO
   RETURN

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
