* An ON ERROR whose command no longer fits at the end of a code block goes
* whole into the next block while a program runs, instead of ending the run
* with nothing said and no compiled file.
FOR k = 1 TO 40
  f = "o" + LTRIM(STR(k)) + ".prg"
  h = FCREATE(f)
  FPUTS(h, 'pad = "' + REPLICATE("a", 1940 + k) + '"')
  FPUTS(h, 'ON ERROR ?? "e" + LTRIM(STR(ERROR()))')
  FPUTS(h, "z = nope + 1")
  FPUTS(h, "ON ERROR")
  FPUTS(h, '?? "."')
  FCLOSE(h)
  DO (f)
  g = LEFT(f, LEN(f) - 3) + "pro"
  DO (g)
NEXT
?
* An ON ERROR whose command's text is shared with the one before, where the
* statement's jump over the command is the first code that does not fit.
DO shared
CLOSE DATABASES
ERASE tt.dbf
DO shared.pro
