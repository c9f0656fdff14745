* A file that an Editor shows is held with writes denied: an FOPEN to read
* shares it, one to write and an FCREATE are refused and leave its text as
* it was; once the Editor lets it go, a writer holds it exclusively and the
* Editor is refused in turn, the file kept as it was.
PUBLIC f, e
h = FCREATE("held.txt")
FWRITE(h, "kept")
FCLOSE(h)
f = NEW Form()
e = NEW Editor(f)
e.dataLink = "filename held.txt"
modes = {"R", "RW", "W", "A", "RB"}
FOR i = 1 TO ALEN(modes)
   Attempt("FOPEN", modes[i])
ENDFOR
Attempt("FCREATE", "")
? e.value, FILE("held.txt")
e.dataLink = ""
h = FOPEN("held.txt", "RW")
? FREAD(h, 10)
TRY
   e.dataLink = "filename held.txt"
   ? "bound", e.value
CATCH (Exception x)
   ? x.code, FERROR()
ENDTRY
FCLOSE(h)
e.dataLink = "filename held.txt"
? "after", e.value

PROCEDURE Attempt(fn, mode)
   LOCAL h
   TRY
      h = IIF(fn == "FOPEN", FOPEN("held.txt", mode), FCREATE("held.txt"))
      ? fn, mode, "->", h > 0, FERROR()
      FCLOSE(h)
   CATCH (Exception x)
      ? fn, mode, "->", x.code, FERROR()
   ENDTRY
RETURN
