* An OLE control on a form over 1,000 records whose OLE fields hold 4 KB
* objects each: the seconds the Next-record command takes to load and show
* every record's object (target: at most 0.5 s). Run with VORN_UI=headless
* VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1 (the test routine sends the frame's
* command to the form).
SET SAFETY OFF
IF FILE("olebench.dbf")
   ERASE olebench.dbf
ENDIF
CREATE TABLE olebench (id NUMERIC(5), o BLOB(10,4))
q = NEW Query("select * from olebench")
r = q.rowset
cls = "Bench.Object"
body = REPLICATE("x", 4096)
header = W(7189) + W(30 + LEN(cls)) + W(2) + W(0) + W(9) + W(LEN(cls) + 1) + W(20) + W(29) + W(0) + W(0)
object = header + "TazraObj" + CHR(0) + cls + CHR(0) + body + CHR(0) + CHR(173) + CHR(5) + CHR(254)
FOR i = 1 TO 1000
   r.beginAppend()
   r.fields["id"].value = i
   r.fields["o"].value = object
   r.save()
NEXT
r.first()
f = NEW Form("Bench")
f.rowset = r
o = NEW OLE(f)
o.dataLink = r.fields["o"]
TRY
   f.open()
CATCH (Exception e)
   ? "needs the frame (VORN_UI=headless):", e.code
   RETURN
ENDTRY
t = SECONDS()
FOR i = 1 TO 999
   TESTUI("command", f, 3171)
NEXT
elapsed = SECONDS() - t
? "seconds", elapsed
f.close()

FUNCTION W(n)
RETURN CHR(n % 256) + CHR(INT(n / 256))
