* The Sound control plays the wave sound of its binary field through the
* recording player (no audio device here): a stop when nothing ever played
* records nothing. In the viewer of an empty field play is off; a
* dropped text file raises 188 and leaves the field as it was, two files
* raise 268, a dropped wave file goes into the field byte for byte and
* turns play on; a click on play plays it, on stop stops it (a new play
* stops the one before). Tab in stop moves to play. The context menu's open command (its dialog
* answered low.wav) puts that file's sound into the field.
SET SAFETY OFF
CREATE TABLE sounds (id NUMERIC(3), snd BLOB(10,2))
q = NEW Query("select * from sounds")
r = q.rowset
r.beginAppend()
r.fields["id"].value = 1
r.save()
f = NEW Form()
f.rowset = r
e = NEW EntryField(f)
e.dataLink = r.fields["snd"]
f.open()
e.setFocus()
* The field is empty: the question is answered "a sound".
done = TESTUI("keys", "{F9}")
s = TESTUI("focus")
? s.className, s.form <> f
Click("stop")
? "stop first  ", TESTUI("sounds")
Click("play")
? "play is off ", TESTUI("sounds")
Attempt('TESTUI("dropfiles", s, "notes.png")')
? "field empty ", EMPTY(r.fields["snd"].value)
Attempt('TESTUI("dropfiles", s, "tone.wav", "notes.png")')
Attempt('TESTUI("dropfiles", s, "tone.wav")')
r.fields["snd"].copyToFile("back.wav")
? "byte-equal  ", FileText("back.wav") == FileText("tone.wav")
Click("play")
? "play        ", TESTUI("sounds")
Click("stop")
? "stop        ", TESTUI("sounds")
* The focus is in stop now: Tab goes to play, where Enter plays.
done = TESTUI("keys", "{TAB}")
done = TESTUI("keys", "{ENTER}")
? "tab, enter  ", TESTUI("sounds")
done = TESTUI("rclick", s, 10, 10)
Click("play")
? "opened low  ", TESTUI("sounds")
s.form.close()
f.close()

* A click on a button of the Sound, placed as the control lays them out:
* the frame of 210 by 70 centred (5 in from a side too short for it), the
* two buttons of 84 by 26 centred in it 10 apart, stop first.
PROCEDURE Click(cButton)
   LOCAL nLeft, nTop
   nLeft = IIF(s.width > 210, INT(s.width / 2) - 105, 5) + 105 - 89
   nTop = IIF(s.height > 70, INT(s.height / 2) - 35, 5) + 35 - 13
   IF cButton == "play"
      nLeft = nLeft + 94
   ENDIF
   done = TESTUI("click", s, nLeft + 42, nTop + 13)
RETURN

FUNCTION FileText(cName)
   LOCAL h, c
   h = FOPEN(cName)
   c = FREAD(h, 100000)
   FCLOSE(h)
RETURN c

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception x)
      ? cCode, x.code, x.message
   ENDTRY
RETURN
