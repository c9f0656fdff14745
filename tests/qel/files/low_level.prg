* The low-level file functions: create, write, close, query, read lines with
* a given end-of-line mark, seek, and the errors of bad handles, origins and
* marks.
h = FCREATE("a.txt")
? FPUTS(h, "xyz")
? FWRITE(h, "12345", 2)
? FCLOSE(h)
? FSIZE("a.txt")
? FILE("a.txt"), FILE("*.prg"), FILE(""), FILE("nosuch.txt")
h = FOPEN("A.TXT")
? FREAD(h, 3)
? FEOF(h)
? FSEEK(h, 0, 2)
? FEOF(h)
? FSEEK(h, 1)
? FGETS(h)
? FGETS(h)
? FEOF(h)
? FREAD(h, 0), FREAD(h, -5)
* A seek before the start fails: it answers 0 and leaves the file at its start.
? FSEEK(h, -100, 1), FERROR(), FEOF(h), FREAD(h, 2), FERROR()
TRY
   ? FSEEK(h, 0, 3)
CATCH (Exception e)
   ? "origin", e.code
ENDTRY
TRY
   ? FGETS(h, 100, "abc")
CATCH (Exception e)
   ? "mark", e.code
ENDTRY
? FCLOSE(h)
TRY
   ? FREAD(99, 1)
CATCH (Exception e)
   ? "handle", e.code, FERROR()
ENDTRY
TRY
   ? FREAD(h, 1)
CATCH (Exception e)
   ? "closed", e.code
ENDTRY
h = FOPEN("lf.txt")
? FGETS(h, 100, CHR(10))
? FGETS(h, 1, CHR(10))
? FGETS(h, 100, CHR(10))
? FGETS(h, 100, CHR(10))
? FEOF(h)
? FCLOSE(h)
* Without a mark a line ends at a carriage return + line feed or at a line
* feed alone; a carriage return alone stays in the line.
h = FCREATE("mixed.txt")
? FWRITE(h, "one" + CHR(10) + "two" + CHR(13) + CHR(10) + "th" + CHR(13) + "ree" + CHR(10) + "end")
? FCLOSE(h)
h = FOPEN("mixed.txt")
? FGETS(h), FGETS(h), LEN(FGETS(h)), FGETS(h), FEOF(h)
? FSEEK(h, 0), FGETS(h, 2), FGETS(h), FGETS(h, 100, CHR(13)), FGETS(h, 100, CHR(13) + CHR(10))
? FCLOSE(h)
TRY
   ? FOPEN("nosuch.txt")
CATCH (Exception e)
   ? "open", e.code, RIGHT(e.message, 10), FERROR()
ENDTRY
TRY
   ? FCREATE("a.txt/x")
CATCH (Exception e)
   ? "through a file", e.code, RIGHT(e.message, 7), FERROR()
ENDTRY
* The access modes, with a "B" for binary anywhere; any other text is 339.
* An open for appending starts at the end.
h = FCREATE("modes.txt")
? FWRITE(h, "x" + CHR(128) + "y")
? FCLOSE(h)
a = {"", "r", "Rb", "bR", "W", "wr", "A", "ar", "RA", "WB", "BB", "RR", "X", "WA"}
FOR i = 1 TO ALEN(a)
   TRY
      h = FOPEN("modes.txt", a[i])
      x = FREAD(h, 10)
      ? a[i], LEN(x), x == "x" + CHR(128) + "y", FCLOSE(h)
   CATCH (Exception e)
      ? a[i], e.code, e.message
   ENDTRY
NEXT
* A write to standard output goes after what ? wrote.
h = FOPEN("STDOUT")
? h
? FPUTS(h, "to standard output")
? FCLOSE(h)
* An access mode of read only refuses writes.
h = FOPEN("a.txt", "R")
? FWRITE(h, "q"), FERROR()
? FCLOSE(h)
h = FOPEN("a.txt", "A")
? FPUTS(h, "end")
? FCLOSE(h), FSIZE("a.txt")
* FERROR() answers the cause of the last failure; the next operation on an
* open file clears it.
h = FOPEN("/dev/full", "W")
? FWRITE(h, "abc"), FERROR(), FEOF(h), FPUTS(h, "x"), FERROR(), FFLUSH(h), FERROR()
? FCLOSE(h)
* A file open here opens again only when both opens just read it.
h = FOPEN("a.txt")
h2 = FOPEN("A.TXT", "RB")
? h2 > h, FCLOSE(h2)
TRY
   ? FOPEN("a.txt", "RW")
CATCH (Exception e)
   ? "read-write", e.code, RIGHT(e.message, 5), FERROR()
   * The message names the file as this machine does.
   ? e.message
ENDTRY
? FCLOSE(h)
h = FCREATE("a.txt")
a = {"R", "A", "W"}
FOR i = 1 TO ALEN(a)
   TRY
      ? FOPEN("a.txt", a[i])
   CATCH (Exception e)
      ? a[i], e.code
   ENDTRY
NEXT
TRY
   ? FCREATE("a.txt")
CATCH (Exception e)
   ? "create", e.code
ENDTRY
* The same file by another way of writing its name is still the same file.
TRY
   ? FOPEN("./A.TXT", "W")
CATCH (Exception e)
   ? "another name", e.code
ENDTRY
? FCLOSE(h)
* A created name drops its trailing blanks, as the opens and FILE() do.
DECLARE found[1]
h = FCREATE("blanks.txt  ")
? FWRITE(h, "abc"), FCLOSE(h), FILE("blanks.txt"), ADIR(found, "blanks*")
h = FOPEN("blanks.txt  ")
? FREAD(h, 10), FCLOSE(h)
