* An Editor bound to a memo of 1 MB: milliseconds from the start of the
* form's opening until its text is in the editor window and painted, the
* best of 10 openings. Forms need the application frame and the pump of the
* test routine: run it with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
* VORN_TEST_UI=1. Target: at most 50 ms.
CREATE TABLE benchmemo (id NUMERIC(3), body BLOB(10,1))
cLine = REPLICATE("memo text ", 9) + "of a line" + CHR(13) + CHR(10)
cText = REPLICATE(cLine, 1048576 / LEN(cLine))
INSERT INTO benchmemo VALUES (1, 'x')
q = NEW Query()
q.sql = "select * from benchmemo"
q.active = .T.
q.rowset.fields["body"].value = cText
q.rowset.save()
f = NEW Form("Bench")
f.metric = 6
f.move(0, 0, 600, 400)
e = NEW Editor(f)
e.move(0, 0, 580, 380)
e.dataLink = q.rowset.fields["body"]
best = 1000
FOR i = 1 TO 10
   t = SECONDS()
   f.open()
   TESTUI("pump")
   elapsed = SECONDS() - t
   IF LEN(e.value) <> LEN(cText)
      ? "the editor shows", LEN(e.value), "of", LEN(cText), "characters"
   ENDIF
   best = MIN(best, elapsed)
   f.close()
NEXT
? "memo characters", LEN(cText), "open and show ms", best * 1000
q.active = .F.
DROP TABLE benchmemo
