* F9 on a control linked to an OLE field opens the OLE viewer: its OLE
* control is bound to the owner's field and shows the field's object;
* Clear there empties the field itself; Undo brings the object back, which
* the row's save writes again.
CREATE TABLE pics (id NUMERIC(3), o BLOB(10,4))
USE pics
APPEND BLANK
REPLACE id WITH 1
USE
q = NEW Query("select * from pics")
r = q.rowset
r.fields["o"].value = TazraObject("Sketch.Document", "opaque" + CHR(0) + "bytes")
r.save()
f = NEW Form()
f.rowset = r
e = NEW EntryField(f)
e.dataLink = r.fields["o"]
f.open()
e.setFocus()
done = TESTUI("keys", "{F9}")
v = TESTUI("focus")
? v.className, v.form <> f, v.form.text
? "[" + v.serverName + "]", v.dataLink.fieldName
TESTUI("command", v.form, 57632)
? "cleared: [" + v.serverName + "]", LEN(r.fields["o"].value)
TESTUI("command", v.form, 57643)
? "undone: [" + v.serverName + "]", LEN(r.fields["o"].value) > 0
v.form.close()
r.save()
? "saved:", LEN(r.fields["o"].value) > 0
f.close()

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))

FUNCTION TazraObject(cls, data)
   LOCAL header
   header = W(7189) + W(30 + LEN(cls)) + W(2) + W(0) + W(9) + W(LEN(cls) + 1) + W(20) + W(29) + W(677) + W(677)
RETURN header + "TazraObj" + CHR(0) + cls + CHR(0) + data + CHR(0) + CHR(173) + CHR(5) + CHR(254)
