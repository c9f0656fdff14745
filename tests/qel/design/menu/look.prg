* A menu bar as the designer draws it: File dropped down with its second
* item current (the editor open on it), compared with its stored picture;
* a new menu colour of the colour scheme shows at the next paint.
SET DESIGN ON
CREATE MENU main
TESTUI("keys", "File{ENTER}Open{ENTER}Quit")
? TESTUI("pane", 30008)
TESTUI("snapshot", "active", "bar.png")
? "bar", TESTUI("compare", "bar.png", "golden_bar.png", 16)
? "menu colour:", TESTUI("pixel", "active", 150, 3)
? TESTUI("syscolor", 4, 255, 255, 0)
TESTUI("pump")
? TESTUI("pixel", "active", 150, 3)
