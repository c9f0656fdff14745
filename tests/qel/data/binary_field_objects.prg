* REPLACE BINARY and REPLACE OLE take FROM as well as WITH; a Field object's
* replaceFromFile and copyToFile load and give back binary and OLE contents
* byte for byte, as the commands do, on a DBF and a .db table.
SET SAFETY OFF
s = ""
FOR i = 0 TO 255
   s = s + CHR(i)
NEXT
h = FCREATE("all.bin", "WB")
FOR i = 1 TO 64
   FWRITE(h, s)
NEXT
FCLOSE(h)
CREATE TABLE objs (id CHAR(6), b BLOB(10,2), o BLOB(10,4), m BLOB(10,1))
CREATE TABLE "objs.db" (id CHAR(6), b BLOB(10,2), o BLOB(10,4), m BLOB(10,1))
FOR k = 1 TO 2
   t = IIF(k = 1, "objs.dbf", "objs.db")
   n = LTRIM(STR(k))
   USE (t)
   APPEND BLANK
   REPLACE id WITH "cmd"
   REPLACE BINARY b FROM all.bin
   REPLACE OLE o FROM notes.txt
   f = "cmd" + n + ".out"
   COPY BINARY b TO (f)
   USE
   q = NEW Query()
   q.sql = 'SELECT * FROM "' + t + '"'
   q.active = .T.
   r = q.rowset
   r.beginAppend()
   r.fields["id"].value = "obj"
   ? t, r.fields["b"].replaceFromFile("tone.wav"), r.fields["o"].replaceFromFile("notes.txt")
   r.save()
   f = "tone" + n
   ? r.fields["b"].copyToFile(f), FILE(f + ".wav")
   f = "ole" + n + ".out"
   r.fields["o"].copyToFile(f)
   r.fields["b"].replaceFromFile("dot.bmp")
   r.save()
   f = "dot" + n
   r.fields["b"].copyToFile(f)
   * Added to what the field holds when the flag is false.
   r.fields["b"].replaceFromFile("all.bin")
   r.fields["b"].replaceFromFile("all.bin", .F.)
   r.save()
   f = "twice" + n + ".out"
   r.fields["b"].copyToFile(f)
   TRY
      r.fields["b"].replaceFromFile("nosuch.bin")
   CATCH (Exception e)
      ? "no file", e.code
   ENDTRY
   TRY
      r.fields["id"].replaceFromFile("notes.txt")
   CATCH (Exception e)
      ? "character field", e.code, e.message
   ENDTRY
   q.active = .F.
   USE (t)
   SCAN
      ? id, BINTYPE(b)
   ENDSCAN
   USE
NEXT
* A Parameter made by a program holds what it is given.
p = NEW Parameter()
? p.className, p.type, p.value
p.type = 2
p.value = 42
? p.type, p.value
