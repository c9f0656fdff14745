* F9 on an entry field bound to a binary field opens the viewer of what
* the field holds; an empty one first asks whether it is to hold an image
* or a sound (cancelled: nothing opens), data of another kind opens none.
* A viewer that opens takes the focus from the entry field; each is closed
* before the next row.
CREATE TABLE pics (id NUMERIC(3), pic BLOB(10,2))
INSERT INTO pics (id) VALUES (1)
q = NEW Query("select * from pics")
r = q.rowset
FOR n = 2 TO 4
   r.beginAppend()
   r.fields["id"].value = n
   r.fields["pic"].replaceFromFile(IIF(n = 2, "tone.wav", IIF(n = 3, "dot.bmp", "notes.txt")))
   r.save()
NEXT
r.first()
f = NEW Form()
f.rowset = r
e = NEW EntryField(f)
e.dataLink = r.fields["pic"]
f.open()
e.setFocus()
* The answers: cancel, then the sound; rows 2 to 4 ask nothing; then the
* image.
rows = {1, 1, 2, 3, 4, 1}
FOR n = 1 TO ALEN(rows)
   r.first()
   r.next(rows[n] - 1)
   TRY
      TESTUI("keys", "{F9}")
      o = TESTUI("focus")
      IF o == e
         ? r.fields["id"].value, "opened nothing"
      ELSE
         ? r.fields["id"].value, "opened", o.className
         o.form.close()
         e.setFocus()
      ENDIF
   CATCH (Exception x)
      ? r.fields["id"].value, x.code, x.message
   ENDTRY
NEXT
f.close()
