* The OLE control over the OLE field of a DBF table: objects written byte
* by byte show their class name and come back unchanged; what REPLACE OLE
* embeds shows "VornFile"; an empty field shows nothing; Clear writes an
* empty field and Undo puts the object back, written again by the save.
CREATE TABLE pics (id NUMERIC(3), o BLOB(10,4))
USE pics
APPEND BLANK
REPLACE id WITH 1
APPEND BLANK
REPLACE id WITH 2
APPEND BLANK
REPLACE id WITH 3
REPLACE OLE o FROM notes.txt
APPEND BLANK
REPLACE id WITH 4
USE
q = NEW Query("select * from pics")
r = q.rowset
r.first()
r.next()
r.fields["o"].value = TazraObject("Sketch.Document", "opaque" + CHR(0) + "bytes")
r.save()
r.next(2)
* A header size that does not add up: damaged, shown as no object.
r.fields["o"].value = STUFF(TazraObject("Bad", "x"), 3, 1, CHR(99))
r.save()
r.first()
f = NEW Form()
f.rowset = r
o = NEW OLE(f)
? o.className, o.width, o.height, o.oleType, "[" + o.linkFileName + "]", o.alignment
o.dataLink = r.fields["o"]
f.open()
FOR n = 1 TO 4
   ? r.fields["id"].value, "[" + o.serverName + "]", o.oleType, "[" + o.linkFileName + "]"
   r.next()
NEXT
r.first()
r.next()
r.fields["o"].copyToFile("sketch_before.bin")
r.next()
r.next(-1)
? "back:", o.serverName
* The members the control answers and refuses.
TRY
   o.serverName = "x"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o.oleType = 1
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   o.linkFileName = "a"
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   o.doVerb()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o.doVerb(1, "t", 3)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* No server opens an object here (message 275); without an object 278.
? o.doVerb(0)
r.first()
? o.doVerb(0)
g = NEW Form()
p = NEW OLE(g)
TRY
   p.doVerb(0)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* The edit commands: Copy with an object, never Paste (no server's object
* is on the clipboard); Clear writes an empty field, Undo brings the object
* back and the save writes it again as it was.
r.next()
o.setFocus()
? "copy", TESTUI("update", f, 57634), "paste", TESTUI("update", f, 57637), "clear", TESTUI("update", f, 57632), "undo", TESTUI("update", f, 57643)
TESTUI("command", f, 57632)
? "cleared: [" + o.serverName + "]", LEN(r.fields["o"].value), "undo", TESTUI("update", f, 57643)
TESTUI("command", f, 57643)
? "undone:", o.serverName
r.save()
r.fields["o"].copyToFile("sketch_after.bin")
* At the end of the set nothing may be pasted or inserted; Copy stays.
r.last()
r.next()
? r.endOfSet, "paste", TESTUI("update", f, 57637), "insert", TESTUI("update", f, 57856)
* The context menu's Copy says the object cannot be copied.
r.first()
r.next()
TESTUI("rclick", o, 2, 1)
f.close()
r.fields["o"].copyToFile("sketch_closed.bin")

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))

FUNCTION TazraObject(cls, data)
   LOCAL header
   header = W(7189) + W(30 + LEN(cls)) + W(2) + W(0) + W(9) + W(LEN(cls) + 1) + W(20) + W(29) + W(677) + W(677)
RETURN header + "TazraObj" + CHR(0) + cls + CHR(0) + data + CHR(0) + CHR(173) + CHR(5) + CHR(254)
