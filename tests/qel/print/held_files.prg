* A file an output device writes is held: no other command opens,
* overwrites or erases it while the device is open, and its text is whole
* when the device closes.
SET SAFETY OFF
* The printer files of old come from the character printer.
_PDRIVER = "ASCII"
SET ALTERNATE TO held.txt
SET ALTERNATE ON
? "kept"
SET ALTERNATE OFF
tries = {"SET PRINTER TO held.txt", "LIST MEMORY TO FILE held.txt", "COPY FILE held_files.prg TO held.txt", ;
         "ERASE held.txt", "DELETE FILE held.txt", "SET ALTERNATE TO held.txt ADDITIVE"}
FOR i = 1 TO ALEN(tries)
  TRY
    c = tries[i]
    &c
    ? tries[i], "ran"
  CATCH (Exception e)
    ? tries[i], e.code
  ENDTRY
ENDFOR
CLOSE ALTERNATE
? bytes("held.txt")
* A printer's document is written under another name and takes its own
* when the printer closes: no half document stands under its name.
SET PRINTER TO held.prn
??? "p"
? "printing", FILE("held.prn")
CLOSE PRINTER
? bytes("held.prn")
ERASE held.txt
ERASE held.prn
? FILE("held.txt"), FILE("held.prn")

FUNCTION bytes(name)
  LOCAL h, s, i, t
  h = FOPEN(name)
  s = FREAD(h, 1000)
  FCLOSE(h)
  t = ""
  FOR i = 1 TO LEN(s)
    t = t + IIF(i > 1, " ", "") + RIGHT("0" + ITOH(ASC(SUBSTR(s, i, 1))), 2)
  ENDFOR
RETURN t
