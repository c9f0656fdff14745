* The language's dialogs in the frame, answered by the script of
* answers.txt: GETFILE() and PUTFILE() answer the path chosen, or "" on
* cancel; an open dialog refuses a missing name and stays open; a save
* dialog asks before it replaces a file; GETCOLOR() and GETFONT() answer
* their texts; SHELL() follows the show state; GETDIRECTORY() answers the
* folder chosen.
? "[" + GETFILE() + "]"
? GETFILE()
? GETFILE("*.prg", "Pick")
? PUTFILE("Save", "name", "prg")
SET SAFETY ON
? PUTFILE("Save")
? GETCOLOR()
? "[" + GETCOLOR("Colour") + "]"
* Every colour dialog writes the 16 custom colours back; the 3 stored at
* the start filled the first entries.
h = FOPEN("VORN.INI")
DO WHILE .NOT. FEOF(h)
   line = FGETS(h)
   IF LEFT(line, 7) == "Colors="
      ? line
   ENDIF
ENDDO
FCLOSE(h)
? GETFONT("Cap")
? "[" + GETFONT() + "]"
? SHELL(), SHELL(.F.), SHELL(), SHELL(.T.), SHELL()
? SHELL(.F., .T.), SHELL(.T.)
? GETDIRECTORY("C:\tmp"), CHOOSEPRINTER()
* The folder dialog: OK takes the folder selected in its tree; a start
* folder that is not there starts in the current one.
MD sub
? GETDIRECTORY()
? "[" + GETDIRECTORY() + "]"
? GETDIRECTORY("")
? GETDIRECTORY("C:\nowhere\at\all")
TRY
  ? GETCOLOR(5)
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? GETFILE(.T.)
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? PUTFILE("T", "n", "e", "no")
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? SHELL("x")
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
* USE ? asks through the same dialog.
CREATE TABLE picked (n NUMERIC(3, 0))
USE
USE ?
? "[" + ALIAS() + "]"
USE
USE ?
? "[" + ALIAS() + "]"
QUIT
