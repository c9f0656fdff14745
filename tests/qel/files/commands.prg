* The disk-file commands: COPY FILE keeps the bytes and the time, refuses a
* copy onto itself by any name; ERASE and DELETE FILE; MD; RENAME never
* replaces an existing file.
COPY FILE a.txt TO b.txt
? FSIZE("b.txt"), FDATE("b.txt") = FDATE("a.txt"), FTIME("b.txt") = FTIME("a.txt")
COPY TO d.txt FILE a.txt
? FSIZE("d.txt")
TRY
   COPY FILE a.txt TO A.TXT
CATCH (Exception e)
   ? "same name", e.code
ENDTRY
TRY
   COPY FILE a.txt TO ./a.txt
CATCH (Exception e)
   ? "same file", e.code, FSIZE("a.txt")
ENDTRY
TRY
   COPY FILE nosuch.txt TO e.txt
CATCH (Exception e)
   ? "missing source", e.code, FILE("e.txt")
ENDTRY
ERASE d.txt
? FILE("d.txt")
ERASE nosuch.txt
DELETE FILE b.txt
? FILE("b.txt")
MD sub
? FILE("sub")
TRY
   MD sub
CATCH (Exception e)
   ? "existing folder", e.code
ENDTRY
MKDIR "sub2"
COPY FILE a.txt TO sub2/x.txt
? FSIZE("sub2\x.txt")
TRY
   RENAME a.txt TO c.txt
CATCH (Exception e)
   ? "rename onto", e.code, FSIZE("a.txt"), FSIZE("c.txt")
ENDTRY
TRY
   RENAME nosuch.txt TO f.txt
CATCH (Exception e)
   ? "rename missing", e.code
ENDTRY
RENAME a.txt TO f.txt
? FILE("a.txt"), FSIZE("f.txt")
RENAME f.txt TO sub\g.txt
? FILE("f.txt"), FILE("sub\g.txt")
* Under SET TALK the copy counts its bytes.
SET TALK ON
COPY FILE sub\g.txt TO h.txt
SET TALK OFF
* A name of blanks names no file: the command asks for one as for a missing
* name (here no file dialog can be shown), and writes no file named by the
* extension alone.
x = 1
a = {"SAVE TO ''", "SAVE TO '  '", "RESTORE FROM ''", "TYPE ''", "COPY FILE '' TO x.txt", "ERASE ''", "SET PRINTER TO ''"}
FOR i = 1 TO ALEN(a)
   c = a[i]
   TRY
      &c
      ? c, "done"
   CATCH (Exception e)
      ? c, e.code, e.message
   ENDTRY
NEXT
DECLARE found[1]
? x, FILE(".mem"), FILE(".prt"), ADIR(found, ".*")
