* A form printed with an OLE control on it prints the object where the
* control is, at the printer's resolution: its class name whole in its
* frame (the check reads the page).
SET SAFETY OFF
CREATE TABLE pics (id NUMERIC(3), o BLOB(10,4))
q = NEW Query("select * from pics")
r = q.rowset
r.beginAppend()
r.fields["id"].value = 1
r.fields["o"].value = TazraObject("Sketch.Document", "opaque" + CHR(0) + "bytes")
r.save()
r.first()
f = NEW Form("Pictures")
f.rowset = r
o = NEW OLE(f)
o.dataLink = r.fields["o"]
o.width = 30
o.height = 6
f.open()
SET PRINTER TO printed.pdf
? f.print()
SET PRINTER TO
f.close()

FUNCTION TazraObject(cls, data)
   LOCAL header
   header = W(7189) + W(30 + LEN(cls)) + W(2) + W(0) + W(9) + W(LEN(cls) + 1) + W(20) + W(29) + W(677) + W(677)
RETURN header + "TazraObj" + CHR(0) + cls + CHR(0) + data + CHR(0) + CHR(173) + CHR(5) + CHR(254)

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))
