* A menu design's source in the method editor: 2128 of the menu designer
* shows it, an item's line typed over there becomes the design when the
* designer is active again (the current item kept by its place), a method
* added by 4350 of the designer is typed in the method editor, and Save
* writes both; the saved menu runs. The method editor's text saved under
* another name makes that file the design's, whose class rests on MENUBAR.
SET DESIGN ON
MODIFY MENU orders.mnu
TESTUI("menuselect", TESTUI("menuroot").file.recent.two)
TESTUI("menucommand", 2128)
* Line 13 of the text sets the File entry's text.
GoToLine(13)
TESTUI("keys", "{END}{LEFT}s")
TESTUI("framecommand", 2128)
? TESTUI("windows")
? TESTUI("menuroot").file.text, TESTUI("menucurrent").text
TESTUI("command", 4350)
TESTUI("keys", "RETURN 7")
TESTUI("framecommand", 2128)
TESTUI("command", 2018)
? TESTUI("caption")
ShowLines("orders.mnu")
TESTUI("command", 2128)
TESTUI("framecommand", 2019)
? TESTUI("windows")
TESTUI("framecommand", 2018)
? TESTUI("windows"), "CLASS COPYMENU(FORMOBJ, NAME) OF MENUBAR" $ UPPER(FileText("copy.mnu"))
TESTUI("command", 2029)
f = NEW Form()
f.mdi = .F.
f.menuFile = "orders.mnu"
? f.root.file.text, f.root.Method()
f.root.file.quit.onClick()

FUNCTION FileText(name)
   LOCAL h, s
   h = FOPEN(name)
   s = FREAD(h, 4000)
   FCLOSE(h)
   RETURN s

PROCEDURE GoToLine(n)
   TESTUI("keys", "{CTRL-HOME}" + REPLICATE("{DOWN}", n - 1))

* The saved file's lines for the File entry and the methods.
PROCEDURE ShowLines(name)
   LOCAL h, s, shown
   h = NEW File()
   h.open(name)
   shown = .F.
   DO WHILE .NOT. h.eof()
      s = h.gets()
      shown = shown .OR. UPPER(LTRIM(s)) = "FUNCTION"
      IF shown .OR. "&File" $ s
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
