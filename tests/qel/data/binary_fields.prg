* Binary and OLE fields hold files byte for byte, on a DBF table and on a
* .db table alike. REPLACE BINARY keeps a file behind the type of what it
* holds (a sound, an image, or a type the program gives) and COPY BINARY
* gives the file back, named by that type when the name has no extension;
* BINTYPE() answers the type. REPLACE OLE embeds a file (or links it by its
* name), and copies of the table from one format into the other and back
* keep the object as it was.
s = ""
FOR i = 0 TO 255
   s = s + CHR(i)
NEXT
h = FCREATE("big.bin", "WB")
FOR i = 1 TO 4096
   FWRITE(h, s)
NEXT
FCLOSE(h)
CREATE TABLE bins (id CHAR(6), b BLOB(10,2), o BLOB(10,4), m BLOB(10,1))
CREATE TABLE "bins.db" (id CHAR(6), b BLOB(10,2), o BLOB(10,4), m BLOB(10,1))
FOR k = 1 TO 2
   t = IIF(k = 1, "bins.dbf", "bins.db")
   n = LTRIM(STR(k))
   USE (t)
   APPEND BLANK
   REPLACE id WITH "big"
   REPLACE BINARY b WITH big.bin
   f = "big" + n + ".out"
   COPY BINARY b TO (f)
   APPEND BLANK
   REPLACE id WITH "sound"
   REPLACE BINARY b WITH tone.wav
   f = "tone" + n
   COPY BINARY b TO (f)
   APPEND BLANK
   REPLACE id WITH "image"
   REPLACE BINARY b WITH dot.bmp
   f = "dot" + n
   COPY BINARY b TO (f)
   APPEND BLANK
   REPLACE id WITH "typed"
   REPLACE BINARY b WITH notes.txt TYPE 12
   f = "notes" + n
   COPY BINARY b TO (f)
   REPLACE OLE o WITH notes.txt
   f = "ole" + n + ".out"
   COPY MEMO o TO (f)
   APPEND BLANK
   REPLACE id WITH "link"
   REPLACE OLE o WITH notes.txt LINK
   APPEND BLANK
   REPLACE id WITH "empty"
   SCAN
      TRY
         ? t, id, BINTYPE(b)
      CATCH (Exception e)
         ? t, id, e.code, e.message
      ENDTRY
   ENDSCAN
   TRY
      ? BINTYPE(m)
   CATCH (Exception e)
      ? "memo", e.code, e.message
   ENDTRY
   TRY
      ? BINTYPE(id)
   CATCH (Exception e)
      ? "character", e.code, e.message
   ENDTRY
   TRY
      REPLACE BINARY m WITH notes.txt
   CATCH (Exception e)
      ? "binary into a memo", e.code, e.message
   ENDTRY
   TRY
      REPLACE OLE b WITH notes.txt
   CATCH (Exception e)
      ? "OLE into a binary field", e.code, e.message
   ENDTRY
   TRY
      COPY BINARY m TO nothing
   CATCH (Exception e)
      ? "memo as binary", e.code, e.message
   ENDTRY
   TRY
      REPLACE BINARY b WITH nosuch.bin
   CATCH (Exception e)
      ? "no file", e.code
   ENDTRY
   USE
NEXT
* The objects and the binary values through the other format and back.
USE bins
COPY TO "viadb.db"
USE "viadb.db"
COPY TO back
USE "bins.db"
COPY TO viadbf
USE viadbf
COPY TO "backdb.db"
USE
FOR k = 1 TO 4
   t = IIF(k = 1, "viadb.db", IIF(k = 2, "back.dbf", IIF(k = 3, "viadbf.dbf", "backdb.db")))
   n = LTRIM(STR(k + 2))
   USE (t)
   LOCATE FOR id = "typed"
   f = "ole" + n + ".out"
   COPY MEMO o TO (f)
   LOCATE FOR id = "big"
   f = "big" + n + ".out"
   COPY BINARY b TO (f)
   LOCATE FOR id = "sound"
   ? t, BINTYPE(b)
   USE
NEXT
