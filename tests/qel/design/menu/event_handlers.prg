* The inspector's event row of a menu item opens the menu design's method
* editor on a new handler, linked at once, that the keys then fill; an
* item already linked goes to its handler and makes none. Saved, the menu
* runs both on a form.
SET DESIGN ON
MODIFY MENU orders.mnu
TESTUI("menuselect", TESTUI("menuroot").file.open)
? TESTUI("menucommand", 2105)
TESTUI("page", 1)
TESTUI("expandall", .T.)
? TESTUI("builder", "onClick"), TESTUI("rowvalue", "onClick")
TESTUI("keys", "? 'opening', this.text")
? TESTUI("windows")
TESTUI("framecommand", 2128)
TESTUI("menuselect", TESTUI("menuroot").file.quit)
? TESTUI("builder", "onClick"), TESTUI("rowvalue", "onClick")
TESTUI("framecommand", 2128)
TESTUI("command", 2018)
TESTUI("command", 2029)
ShowMethods("orders.mnu")
f = NEW Form()
f.mdi = .F.
f.menuFile = "orders.mnu"
f.root.file.open.onClick()
f.root.file.quit.onClick()

* The lines that link the events, and the methods of the saved file.
PROCEDURE ShowMethods(name)
   LOCAL h, s, shown
   h = NEW File()
   h.open(name)
   shown = .F.
   DO WHILE .NOT. h.eof()
      s = h.gets()
      shown = shown .OR. UPPER(LTRIM(s)) = "FUNCTION"
      IF shown .OR. "onClick" $ s
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
