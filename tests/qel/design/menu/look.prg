* A menu bar as the designer draws it: File dropped down with its second
* item current (the editor open on it), compared with its stored picture.
SET DESIGN ON
CREATE MENU main
TESTUI("keys", "File{ENTER}Open{ENTER}Quit")
? TESTUI("pane", 30008)
TESTUI("snapshot", "active", "bar.png")
? "bar", TESTUI("compare", "bar.png", "golden_bar.png", 16)
