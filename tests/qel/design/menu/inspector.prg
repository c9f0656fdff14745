* The property inspector shown for a menu designer shows the current
* item's MENU object and follows the selection; what it writes into the
* object is taken into the design (the picture, the modified mark); an
* object chosen in its object list becomes the current item, the root menu
* object clears the selection; the rows follow the kind of item the write
* makes. Help on the designer asks for its topic.
SET DESIGN ON
CREATE MENU main
TESTUI("keys", "File{ENTER}Open{ENTER}Quit")
? TESTUI("menucommand", 2105), TESTUI("inspectorcaption")
TESTUI("expandall", .T.)
? "current:", Shown()
TESTUI("keys", "{UP}")
? "up:", Shown()
open = TESTUI("menucurrent")
? "written:", TESTUI("row", "text", "&Open..."), open.text, TESTUI("caption")
TESTUI("menuselect", TESTUI("menuroot").MENU1)
? "chosen:", TESTUI("menucurrent").text, Shown()
TESTUI("menuselect", open)
? "chosen again:", TESTUI("menucurrent").text, TESTUI("pane", 30008)
TESTUI("menuselect", TESTUI("menuroot"))
? "the root:", TESTUI("menucurrent"), TESTUI("rowvalue", "className")
* A separator written through the inspector hides its shortcut row there
* (and marks its check and text hidden too).
TESTUI("menuselect", open)
? "shortcut row:", AT("shortCut", TESTUI("rows")) > 0, TESTUI("row", "separator", ".T."), TESTUI("menucurrent").separator
TESTUI("pump")
TESTUI("expandall", .T.)
? "as a separator:", AT("shortCut", TESTUI("rows")) > 0, TESTUI("hidden", open)
? TESTUI("menucommand", 2301), TESTUI("helprequest")
? TESTUI("menucommand", 2105)

FUNCTION Shown
   RETURN TESTUI("rowvalue", "text")
