* Command 4224 on a bar entry asks first and then deletes the first item of
* its submenu: No keeps it, Yes deletes it and the next item becomes current.
SET DESIGN ON
CREATE MENU main
TESTUI("keys", "File{ENTER}Open{ENTER}Quit{UP}{UP}")
? TESTUI("pane", 30008), TESTUI("menucurrent").text
? TESTUI("menucommand", 4224), TESTUI("pane", 30008), TESTUI("menucurrent").text
? TESTUI("menucommand", 4224), TESTUI("pane", 30008), TESTUI("menucurrent").text
