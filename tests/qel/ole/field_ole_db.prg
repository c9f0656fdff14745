* The OLE control over the OLE field of a .db table: an object whose block
* names the program's windows, or is zeros, shows; another version (a
* second word 511 or 513) or a stored length that does not match its data
* shows no object. An object shown is copyable; none is not.
CREATE TABLE "pics.db" (id NUMERIC(3), o BLOB(10,4))
q = NEW Query("select * from 'pics.db'")
r = q.rowset
rows = {CantrixObject(512, 0, .T.), CantrixObject(512, 0, .F.), CantrixObject(511, 0, .F.), ;
        CantrixObject(513, 0, .F.), CantrixObject(512, 1, .F.), CantrixObject(512, -1, .F.), ""}
FOR n = 1 TO ALEN(rows)
   r.beginAppend()
   r.fields["id"].value = n
   IF LEN(rows[n]) > 0
      r.fields["o"].value = rows[n]
   ENDIF
   r.save()
NEXT
r.first()
f = NEW Form()
f.rowset = r
o = NEW OLE(f)
o.dataLink = r.fields["o"]
f.open()
o.setFocus()
FOR n = 1 TO ALEN(rows)
   ? r.fields["id"].value, "[" + o.serverName + "]", TESTUI("update", f, 57634)
   r.next()
NEXT
* Clear, Undo and the save write the object back as it was read.
r.first()
r.fields["o"].copyToFile("named_before.bin")
TESTUI("command", f, 57632)
? LEN(r.fields["o"].value)
TESTUI("command", f, 57643)
r.save()
r.fields["o"].copyToFile("named_after.bin")
f.close()

FUNCTION Named(text)
RETURN text + REPLICATE(CHR(0), 80 - LEN(text))

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))

* Layout B: 1, the version, the length after the header (off by `skew`),
* the block (with the names at offsets 2, 82 and 162, or zeros), the data.
FUNCTION CantrixObject(version, skew, withNames)
   LOCAL block, data
   data = "opaque" + CHR(0) + "object"
   IF withNames
      block = W(1) + Named("TazraWin") + Named("TazraDoc") + Named("TazraObj")
   ELSE
      block = W(1) + REPLICATE(CHR(0), 240)
   ENDIF
RETURN W(1) + W(version) + W(242 + LEN(data) + skew) + W(0) + block + data
