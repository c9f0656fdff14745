* Opening the menu designer: without SET DESIGN nothing opens (197); a
* cancelled file dialog opens nothing and raises nothing; a new design is
* captioned with its file and kind and opens 40 by 12 characters at the
* top of the MDI client, the next one where the last was closed. Saved
* files name their class after the file.
TRY
   CREATE MENU x
CATCH (Exception e)
   ? "design off:", e.code, TESTUI("caption")
ENDTRY
SET DESIGN ON
MODIFY MENU *.mnu
? "cancelled:", TESTUI("caption") == ""
CREATE MENU Main
? TESTUI("caption"), TESTUI("menurect")
TESTUI("keys", "File{ENTER}Quit")
TESTUI("command", 2018)
TESTUI("command", 2029)
? FILE("Main.mnu"), FILE("Main.mno")
ShowClass("Main.mnu")
* A popup: its own kind text, class and run stub; no Edit menu on it.
CREATE POPUP Context
? TESTUI("caption"), TESTUI("cmdstate", 4225)
TESTUI("keys", "Cut")
TESTUI("command", 4225)
TESTUI("command", 2020)
ShowClass("Context.pop")
* A name with blanks gives an identifier.
CREATE MENU "two words"
TESTUI("keys", "Go")
TESTUI("command", 2020)
ShowClass("two words.mnu")
* The popup runs on a form under the name it is given.
f = NEW Form()
DO Context.pop WITH f, "ctx"
? f.ctx.className, f.ctx.name
* Switching a saved menu bar to a popup renames its file; a .pop name
* another designer holds leaves the design untitled.
MODIFY MENU Main
TESTUI("command", 4227)
? TESTUI("caption"), TESTUI("menurect")
TESTUI("command", 2020)
ShowClass("Main.pop")
MODIFY POPUP Main
MODIFY MENU Main
TESTUI("command", 4227)
? TESTUI("caption"), TESTUI("menurect")

PROCEDURE ShowClass(name)
   LOCAL h, line
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      line = h.gets()
      IF "class " $ LOWER(line) .OR. "parameter" $ LOWER(line) .OR. LEFT(LTRIM(line), 4) == "new " .OR. "text =" $ line
         ? "|" + line
      ENDIF
   ENDDO
   h.close()
