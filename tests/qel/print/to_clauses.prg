* The TO FILE and TO PRINTER targets of the listings: the lines go to the
* screen and into the file or printer, which is closed when the command ends.
* The printer files of old come from the character printer; a page length
* is set once the printer is open (opening it publishes its own).
_PDRIVER = "ASCII"
SET SAFETY OFF
CREATE TABLE people (name CHAR(6), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 31
LIST name, age TO FILE list.txt
? "[" + lines("list.txt") + "]"
SET CONSOLE OFF
DISPLAY STRUCTURE TO FILE struct.txt
SET CONSOLE ON
? LEFT(lines("struct.txt"), 12)
SET PRINTER TO list.prn
LIST name TO PRINTER
CLOSE PRINTER
? "[" + lines("list.prn") + "]"
TRY
  LIST name TO FILE lpt1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
USE
ERASE list.txt
ERASE struct.txt
ERASE list.prn

* The file's lines joined by "|".
FUNCTION lines(name)
  LOCAL h, s, t
  h = FOPEN(name)
  s = ""
  DO WHILE .NOT. FEOF(h)
    t = FGETS(h)
    * a form feed (the end of a printer page) shows as <FF>
    DO WHILE AT(CHR(12), t) > 0
      t = STUFF(t, AT(CHR(12), t), 1, "<FF>")
    ENDDO
    s = s + t + "|"
  ENDDO
  FCLOSE(h)
RETURN s
