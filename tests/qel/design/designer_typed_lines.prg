* A Designer's lines typed over in its method editor are the design when
* save() writes it: the object is made again from the edited text first.
* A text that makes no object is not written: save() answers false and
* the file and the typed text stay; the line mended, save() writes it.
SET DATE AMERICAN
f = NEW Form()
f.text = "Greeter"
d = NEW Designer(f, "greet.wfm")
? d.save(), d.editor()
* Line 22 of the text sets the form's text.
GoToLine(22)
TESTUI("keys", "{END}{LEFT} 2")
? d.sourceChanged
? d.save(), d.sourceChanged, d.object.text
ShowLines("greet.wfm")
* A value no object can be made with.
GoToLine(22)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 11) + "NOSUCHVALUE")
? d.save(), d.sourceChanged, d.object.text
ShowLines("greet.wfm")
* The keep-a-copy dialog took the focus: the editor is shown again.
? d.editor()
GoToLine(22)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 11) + '"Greeter 3"')
? d.save(), d.sourceChanged, d.object.text
ShowLines("greet.wfm")

PROCEDURE GoToLine(n)
   TESTUI("keys", "{CTRL-HOME}" + REPLICATE("{DOWN}", n - 1))

* The lines of the file that name the form's text.
PROCEDURE ShowLines(name)
   LOCAL h, s
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF "text =" $ s
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
