* CD changes the folder names are found in; a missing folder gives 210 and
* the folder stays. TYPE writes a text file to the output, numbered with
* NUMBER, into a file with TO FILE, with page headings under SET HEADINGS.
* DIR and DISPLAY FILES list the files a pattern matches.
here = SET("DIRECTORY")
TRY
   CD nosuch
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? SET("DIRECTORY") == here
CD sub
? FILE("insub.txt"), FILE("t.txt")
SET DIRECTORY TO ..
? FILE("insub.txt"), FILE("t.txt")
CD sub
SET CONSOLE OFF
SET ALTERNATE TO cd.txt
SET ALTERNATE ON
CD
SET ALTERNATE TO
SET CONSOLE ON
h = FOPEN("sub/cd.txt")
s = FGETS(h)
s = FGETS(h)
FCLOSE(h)
? FILE("t.txt"), s == here + CHR(26)  && the mark ends the file after its last line
TYPE t.txt NUMBER
TYPE t.txt
TYPE t.txt NUMBER TO FILE out.txt
? FILE("out.txt")
h = FOPEN("out.txt")
DO WHILE .NOT. FEOF(h)
   ? "out:", FGETS(h)
ENDDO
FCLOSE(h)
h = FCREATE("long.txt")
FOR i = 1 TO 200
   FPUTS(h, "line " + LTRIM(STR(i)))
NEXT
FCLOSE(h)
SET HEADINGS ON
_PLENGTH = 66
SET CONSOLE OFF
TYPE long.txt TO FILE paged.txt
SET CONSOLE ON
h = FOPEN("paged.txt")
n = 0
DO WHILE .NOT. FEOF(h)
   s = FGETS(h)
   n = n + 1
   IF "LONG" $ UPPER(s)
      ? n, LEFT(s, 9), SUBSTR(s, 10, 8) == DTOC(DATE()), LEN(s), RIGHT(s, 3)
   ENDIF
ENDDO
FCLOSE(h)
? n
SET HEADINGS OFF
h = FCREATE("big.txt")
FOR i = 1 TO 1234
   FWRITE(h, REPLICATE("x", 1000))
NEXT
FWRITE(h, REPLICATE("x", 567))
FCLOSE(h)
TRY
   TYPE nosuch.txt
CATCH (Exception e)
   ? e.code
ENDTRY
ERASE long.txt
ERASE paged.txt
ERASE out.txt
* The listings carry today's date: each line is shown with it marked. The
* copied fixture keeps the date of its checkout: it is written again first.
h = FOPEN("t.txt")
s = FREAD(h, 100)
FCLOSE(h)
h = FCREATE("t.txt")
FWRITE(h, s)
FCLOSE(h)
SET CONSOLE OFF
SET ALTERNATE TO dir.txt
SET ALTERNATE ON
DIR t.*
DISPLAY FILES LIKE b*.txt
LIST FILES LIKE *.none
SET ALTERNATE TO
SET CONSOLE ON
h = FOPEN("dir.txt")
DO WHILE .NOT. FEOF(h)
   s = FGETS(h)
   ? STRTRAN(s, DTOC(DATE()), "<today>")
ENDDO
FCLOSE(h)

FUNCTION STRTRAN(s, a, b)
   LOCAL n
   n = AT(a, s)
RETURN IIF(n == 0, s, LEFT(s, n - 1) + b + RIGHT(s, LEN(s) - n - LEN(a) + 1))
