* A text edited in the method editor that no design can be made from is
* not lost: reloadFromEditor() fails, the save dialog offers to keep it,
* and the chosen file holds the edited text; the design stays as it was.
SET DATE AMERICAN
f = NEW Form()
f.text = "Greeter"
d = NEW Designer(f, "greet.wfm")
? d.save(), d.editor()
* A constructor line that fails when the class runs.
TESTUI("keys", "{END}{ENTER}this.x = nosuch")
? d.sourceChanged
? d.reloadFromEditor(), d.sourceChanged
? FILE("kept.prg"), d.object.text
h = NEW File()
h.open("kept.prg")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "nosuch" $ s .OR. "class" $ LOWER(s)
      ? "|" + s
   ENDIF
ENDDO
h.close()
