* The menu designer on a menu bar of 500 items (10 bar entries of 49 items
* each), in milliseconds: opening the .mnu file (loading it by running its
* class, building the tree, the first paint), typing one character into the
* current item (stored, the tree laid out again, the picture copied),
* scrolling by half a page with the picture kept, and saving the file.
* Run with the frame and the test routines.
SET DESIGN ON
SET SAFETY OFF
h = FCREATE("big.mnu")
FPUTS(h, "** END HEADER -- Do not remove this line")
FPUTS(h, "parameter formObj")
FPUTS(h, 'new BIGMENU(formObj, "root")')
FPUTS(h, "")
FPUTS(h, "class BIGMENU(formObj, name) of MENUBAR(formObj, name)")
FOR b = 1 TO 10
   bar = "this.B" + LTRIM(STR(b))
   FPUTS(h, "   " + bar + " = new MENU(this)")
   FPUTS(h, "   " + bar + '.text = "Bar ' + LTRIM(STR(b)) + '"')
   FOR i = 1 TO 49
      item = bar + ".I" + LTRIM(STR(i))
      FPUTS(h, "   " + item + " = new MENU(" + bar + ")")
      FPUTS(h, "   " + item + '.text = "Item ' + LTRIM(STR(i)) + '"')
   NEXT
NEXT
FPUTS(h, "endclass")
FCLOSE(h)
COMPILE big.mnu
t = SECONDS()
MODIFY MENU big
TESTUI("pump")
open = (SECONDS() - t) * 1000
* Into the first drop-down, down to its last item.
TESTUI("keys", "{DOWN}")
FOR i = 1 TO 48
   TESTUI("keys", "{DOWN}")
NEXT
t = SECONDS()
FOR i = 1 TO 100
   TESTUI("keys", "x")
NEXT
typing = (SECONDS() - t) * 1000 / 100
t = SECONDS()
FOR i = 1 TO 50
   TESTUI("menucommand", 4201)
   TESTUI("menucommand", 4202)
NEXT
scrolling = (SECONDS() - t) * 1000 / 100
t = SECONDS()
TESTUI("menucommand", 2018)
saving = (SECONDS() - t) * 1000
? TESTUI("pane", 30008), TESTUI("menuscroll")
? "open", open
? "type", typing
? "scroll", scrolling
? "save", saving
TESTUI("menucommand", 2029)
