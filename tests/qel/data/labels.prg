* LABEL FORM prints the labels of a binary label file several across:
* rows of `across` labels with the gap lines between rows, values of a
* line separated by one blank, blank lines packed away, long values cut;
* damaged label files are refused with their path.
CREATE TABLE seven (first CHAR(6), last CHAR(5))
USE seven
FOR i = 1 TO 7
   APPEND BLANK
   REPLACE first WITH SUBSTR("AnnBobCidDotEveFayGus", 3 * i - 2, 3), last WITH "Lee"
NEXT
? "7 records, 3 across, 1 line between rows:"
MakeLabel("rows.lbl", 2, 8, 1, 1, 1, 3, {"first", "LTRIM(STR(RECNO()))"})
LABEL FORM rows
? "values of a line: trailing blanks cut but from the last"
MakeLabel("pair.lbl", 1, 9, 0, 0, 0, 2, {"first, last"})
GO TOP
LABEL FORM pair NEXT 2
? "a blank second line:"
GO TOP
MakeLabel("gap.lbl", 3, 10, 0, 0, 0, 1, {"first", "SPACE(3)", "last"})
LABEL FORM gap NEXT 1
? "height 0:"
MakeLabel("flat.lbl", 0, 10, 0, 2, 0, 3, {""})
LABEL FORM flat TO FILE flat.txt
? "a value cut at the room left:"
GO TOP
MakeLabel("cut.lbl", 1, 5, 0, 0, 0, 1, {"'abcdefgh', first"})
LABEL FORM cut NEXT 1
? "SAMPLE with an empty scope:"
LABEL FORM rows SAMPLE FOR .F.
? "the file written:"
? ReadFile("flat.txt") == REPLICATE(CHR(13) + CHR(10), 5) + CHR(26)
? "another extension:"
WriteFile("note.txt", "x")
LABEL FORM note.txt
? "a generated label program runs with DO, given SAMPLE:"
WriteFile("tags.lbg", "PARAMETERS s" + CHR(13) + CHR(10) + "? 'label program', s" + CHR(13) + CHR(10))
LABEL FORM tags SAMPLE
LABEL FORM tags.lbg
? "it walks the records of the command's scope:"
WriteFile("walk.lbg", "DO WHILE .NOT. EOF()" + CHR(13) + CHR(10) + "?? first" + CHR(13) + CHR(10) + "SKIP" + CHR(13) + CHR(10) + "ENDDO" + CHR(13) + CHR(10) + "?" + CHR(13) + CHR(10))
LABEL FORM walk FOR first > "C"
GO 2
LABEL FORM walk NEXT 3
GO TOP
LABEL FORM walk WHILE first < "D"
LABEL FORM walk FOR .F.
? "an empty scope runs nothing"
? "an error on the second label, TO FILE:"
MakeLabel("fails.lbl", 1, 10, 0, 0, 0, 1, {"IIF(RECNO() = 2, nosuchvar, first)"})
GO TOP
TRY
   LABEL FORM fails TO FILE fails.txt
CATCH (Exception e)
   ? e.code, RECNO()
ENDTRY
? ReadFile("fails.txt") == CHR(13) + CHR(10) + "Ann" + CHR(13) + CHR(10)  && closed by the error: no mark
ERASE fails.txt
? FILE("fails.txt")
? "errors:"
t = ReadFile("rows.lbl")
Damaged("short.lbl", LEFT(t, 1033))
Damaged("three.lbl", CHR(3) + SUBSTR(t, 2))
Damaged("other.lbl", "Tazra IV Generic" + SUBSTR(t, 17))
Damaged("wide.lbl", LEFT(t, 63) + Word16(121) + SUBSTR(t, 66))
Damaged("across.lbl", LEFT(t, 71) + Word16(6) + SUBSTR(t, 74))
Damaged("end.lbl", LEFT(t, 1033) + CHR(0))
TRY
   LABEL FORM missing.lbg
CATCH (Exception e)
   ? e.code, e.message
ENDTRY

PROCEDURE Damaged(name, bytes)
   WriteFile(name, bytes)
   TRY
      LABEL FORM (name)
   CATCH (Exception e)
      ? name, e.code, WithoutFolder(e.message)
   ENDTRY
RETURN

* The message with the folder of its path left out.
FUNCTION WithoutFolder(text)
RETURN LEFT(text, AT(":", text)) + " " + SUBSTR(text, RAT("\", text) + 1)

FUNCTION Word16(n)
RETURN CHR(n % 256) + CHR(INT(n / 256) % 256)

* A label file: geometry, then up to 16 content lines of 60 bytes.
PROCEDURE MakeLabel(file, h, w, m, b, s, a, lines)
   LOCAL t, i, x
   t = CHR(2) + REPLICATE(CHR(0), 60) + Word16(h) + Word16(w) + Word16(m) + Word16(b) + Word16(s) + Word16(a)
   FOR i = 1 TO 16
      x = IIF(i <= ALEN(lines), lines[i], "")
      t = t + x + REPLICATE(CHR(0), 60 - LEN(x))
   NEXT
   WriteFile(file, t + CHR(2))
RETURN

PROCEDURE WriteFile(name, bytes)
   LOCAL h
   h = FCREATE(name)
   FWRITE(h, bytes)
   FCLOSE(h)
RETURN

FUNCTION ReadFile(name)
   LOCAL h, t
   h = FOPEN(name)
   t = FREAD(h, 4096)
   FCLOSE(h)
RETURN t
