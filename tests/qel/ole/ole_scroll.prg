* Alignment 1 (and 4) shows the object at its natural size at the corner,
* with scroll bars while it is larger than the control; 2 and 0 show none.
* The probes read the control's bottom right corner, where the two bars
* meet (grey), and its top right (the vertical bar's arrow, grey, or the
* object's white).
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
f.metric = 6
f.rowset = r
o = NEW OLE(f)
o.dataLink = r.fields["o"]
o.left = 0
o.top = 0
o.width = 200
o.height = 120
f.open()
aligns = {1, 2, 4, 0}
FOR i = 1 TO ALEN(aligns)
   a = aligns[i]
   o.alignment = a
   TESTUI("pump")
   ? a, TESTUI("pixel", o, 195, 115), TESTUI("pixel", o, 195, 5)
NEXT
* Scrolled down a line by the vertical bar's arrow: the object's top edge
* (its frame, black) leaves the control's first row.
o.alignment = 1
TESTUI("pump")
? "top edge", TESTUI("pixel", o, 50, 0)
TESTUI("click", o, 193, 95)
? "scrolled", TESTUI("pixel", o, 50, 0)
f.close()

FUNCTION TazraObject(cls, data)
   LOCAL header
   header = W(7189) + W(30 + LEN(cls)) + W(2) + W(0) + W(9) + W(LEN(cls) + 1) + W(20) + W(29) + W(677) + W(677)
RETURN header + "TazraObj" + CHR(0) + cls + CHR(0) + data + CHR(0) + CHR(173) + CHR(5) + CHR(254)

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))
