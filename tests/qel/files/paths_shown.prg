* The paths the system shows or answers are this machine's own: "/" and no
* drive letter, a file in the case it has on disk, so that a name it gives
* opens the file again, also with other tools. Names with a drive letter or
* "\" still work as input. A compile log ends its lines with LF; the
* alternate file, TO FILE listings, SDF and DELIMITED text with CR LF, and
* APPEND FROM reads both.
SET SAFETY OFF
CREATE TABLE Lower1 (n NUMERIC(3, 0))
USE lower1 EXCLUSIVE
c = DBF()
? c, FILE(c)
USE (c) EXCLUSIVE
? ALIAS()
INDEX ON n TAG n
? MDX(1)
SET FULLPATH ON
? MDX(1)
SET FULLPATH OFF
? SET("DIRECTORY"), HOME() == _TZWINHOME + "vorn/", RIGHT(HOME(), 1)
SET CONSOLE OFF
DISPLAY STATUS TO FILE status.txt
SET CONSOLE ON
? ShownLine("status.txt", "Default directory")
? ShownLine("status.txt", "Current directory")
* Input in the drive-letter form.
USE ("C:" + Backslashed(SET("DIRECTORY")) + "\LOWER1")
? ALIAS(), DBF()
APPEND BLANK
REPLACE n WITH 7
SET ALTERNATE TO alt.txt
SET ALTERNATE ON
? "a"
? "b"
CLOSE ALTERNATE
LIST TO FILE list.txt
COPY TO sdf.txt SDF
COPY TO dlm.txt DELIMITED
? LineEnds("alt.txt"), LineEnds("list.txt"), LineEnds("sdf.txt"), LineEnds("dlm.txt")
h = FCREATE("mixed.txt")
FWRITE(h, "  1" + CHR(13) + CHR(10) + "  2" + CHR(10) + "  3")
FCLOSE(h)
APPEND FROM mixed.txt SDF
? RECCOUNT()
LIST OFF
* A compile log is text for people too; an error names a file the host's way.
h = FCREATE("one.prg")
FWRITE(h, "? 1" + CHR(10) + "? 2" + CHR(10))
FCLOSE(h)
COMPILE one LOG build.log
? LineEnds("build.log")
TRY
  BUILD nosuch
CATCH (Exception e)
  ? e.code, "C:" $ e.message, "\" $ e.message, "/nosuch.pro" $ e.message
ENDTRY

FUNCTION ShownLine(file, label)
  LOCAL h, line, found
  found = ""
  h = FOPEN(file)
  DO WHILE .NOT. FEOF(h)
    line = FGETS(h)
    IF label $ line
      found = line
    ENDIF
  ENDDO
  FCLOSE(h)
RETURN found

* "LF" or "CR LF" by the first line end of the file.
FUNCTION LineEnds(file)
  LOCAL h, text
  h = FOPEN(file)
  text = FREAD(h, 200)
  FCLOSE(h)
RETURN IIF(CHR(13) + CHR(10) $ text, "CR LF", IIF(CHR(10) $ text, "LF", "none"))

FUNCTION Backslashed(path)
  LOCAL i, out
  out = ""
  FOR i = 1 TO LEN(path)
    out = out + IIF(SUBSTR(path, i, 1) = "/", "\", SUBSTR(path, i, 1))
  NEXT
RETURN out
