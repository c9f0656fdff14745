* Editing a new menu bar with the keys: typing fills the current item,
* Enter makes the next one, an item left empty goes as the selection
* leaves it, Insert and Delete add and remove items, and the standard Edit
* menu comes with its roles. The status pane tells level and position.
SET DESIGN ON
SET CENTURY OFF
CREATE MENU main
? TESTUI("caption")
TESTUI("keys", "File{ENTER}")
? "drop-down:", TESTUI("pane", 30008)
* Enter on the empty item deletes it and goes back to the bar entry; Down
* on an empty item does nothing.
TESTUI("keys", "{ENTER}")
? "enter on empty:", TESTUI("pane", 30008)
TESTUI("keys", "{ENTER}{DOWN}")
? "down on empty:", TESTUI("pane", 30008)
TESTUI("keys", "Open{DOWN}Quit{UP}")
? "up:", TESTUI("pane", 30008)
* Left on an empty item deletes it and goes to the owner.
TESTUI("keys", "{DOWN}{DOWN}{LEFT}")
? "left on empty:", TESTUI("pane", 30008)
* Right on the bar makes the next entry; Insert before the first entry
* makes the new item the root.
TESTUI("keys", "{RIGHT}Help{HOME}{LEFT}{INS}Start")
? "insert:", TESTUI("pane", 30008)
r = TESTUI("menuroot")
DO Show
* Delete on the only item of a submenu selects the owner.
TESTUI("keys", "{RIGHT}{RIGHT}{DOWN}About")
? TESTUI("pane", 30008)
TESTUI("keys", "{CTRL-DEL}")
? "delete only:", TESTUI("pane", 30008)
* The clipboard commands are always off; the Edit menu only on a bar entry.
? TESTUI("cmdstate", 57635), TESTUI("cmdstate", 57634), TESTUI("cmdstate", 57637), TESTUI("cmdstate", 4225)
TESTUI("command", 4225)
? "edit menu:", TESTUI("pane", 30008)
DO Show
? r.editUndoMenu.text, r.editCutMenu.text, r.editCopyMenu.text, r.editPasteMenu.text
? r.editPasteMenu.shortCut, r.editPasteMenu.name
* Deleting an item with a role clears the role.
TESTUI("keys", "{DOWN}{DOWN}{DOWN}{DOWN}")
TESTUI("command", 4223)
? TYPE("r.editPasteMenu"), r.editCopyMenu.text
TESTUI("command", 2029)

* The items a save would write: their creations and texts.
PROCEDURE Show
   LOCAL s, i, line
   s = TESTUI("menusource")
   DO WHILE LEN(s) > 0
      i = AT(CHR(13) + CHR(10), s)
      IF i = 0
         i = LEN(s) + 1
      ENDIF
      line = LEFT(s, i - 1)
      s = IIF(i + 2 > LEN(s), "", SUBSTR(s, i + 2))
      IF "new MENU" $ line .OR. "text =" $ line .OR. "Menu =" $ line
         ? line
      ENDIF
   ENDDO
   RETURN
