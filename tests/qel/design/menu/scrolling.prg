* A drop-down that reaches below the window scrolls the drawing so that the
* current item's bottom shows; half a page up and down move by half the
* client height, never above the top nor below the drawing's end.
SET DESIGN ON
CREATE MENU long
? "new:", TESTUI("menuscroll")
TESTUI("keys", "File{ENTER}")
FOR i = 1 TO 14
   TESTUI("keys", "Item " + LTRIM(STR(i)) + "{ENTER}")
NEXT
? TESTUI("pane", 30008), TESTUI("menuscroll")
TESTUI("command", 4201)
? "half up:", TESTUI("menuscroll")
TESTUI("command", 4201)
TESTUI("command", 4201)
? "at the top:", TESTUI("menuscroll")
TESTUI("command", 4202)
TESTUI("command", 4202)
TESTUI("command", 4202)
? "at the end:", TESTUI("menuscroll")
TESTUI("command", 2029)
