* Raw printer output: key labels in braces become their bytes; the printer
* file holds exactly what ??? sent.
SET SAFETY OFF
* The printer files of old come from the character printer.
_PDRIVER = "ASCII"
? _PDRIVER
SET PRINTER TO raw.prn
??? "A{CTRL-L}{27}B{ctrl-l}"
CLOSE PRINTER
? bytes("raw.prn")
SET PRINTER TO raw.prn
??? "{abc"
??? "{esc}{Return}{x}{Bell}"
CLOSE PRINTER
? bytes("raw.prn")
TRY
  ??? "{CTRL}"
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
* Devices and files.
TRY
  SET PRINTER TO con
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  SET PRINTER TO \\srv\lp=XYZ
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
* A network printer is connected to a port (LPT3 when none is named): this
* host has no network, so it is refused and the printer stays as it was.
TRY
  SET PRINTER TO \\srv\lp
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  SET PRINTER TO \\srv\lp = LPT1
CATCH (Exception e)
  ? e.code
ENDTRY
? _PDRIVER
* Printed lines reach the printer file while SET PRINTER is ON.
SET PRINTER TO out.prn
? "screen only"
SET PRINTER ON
? "both"
?? " places"
SET PRINTER OFF
? "screen again"
CLOSE PRINTER
? bytes("out.prn")
ERASE raw.prn
ERASE out.prn
* FILE with an extension is a file name; FILE before a name is the clause.
SET PRINTER TO file.txt
??? "f"
SET PRINTER TO FILE file2.txt
??? "g"
CLOSE PRINTER
? bytes("file.txt"), bytes("file2.txt"), FILE(".txt")
ERASE file.txt
ERASE file2.txt
* SET MARGIN starts each printed line at the left offset; the alternate
* file does not have it.
SET MARGIN TO 3
SET PRINTER TO out.prn
SET PRINTER ON
SET ALTERNATE TO out.txt
SET ALTERNATE ON
? "ab"
? "c" AT 2
SET ALTERNATE OFF
CLOSE ALTERNATE
SET PRINTER OFF
CLOSE PRINTER
SET MARGIN TO 0
? bytes("out.prn")
? bytes("out.txt"), _PLOFFSET
ERASE out.prn
ERASE out.txt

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
