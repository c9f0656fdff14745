SET DESIGN ON
* Lines the designer keeps, typed over in the method editor, become the
* design: activating the design window makes it anew from the edited text,
* and saving straight from the method editor does the same first, so that
* nothing typed there is lost.
MODIFY FORM orders.wfm
f = TESTUI("designed")
TESTUI("command", f, 2128)
* Line 17 of the text sets the form's text.
GoToLine(17)
TESTUI("keys", "{END}{LEFT} 2")
TESTUI("framecommand", 2128)
f = TESTUI("designed")
? f.text, f.GO.text
? TESTUI("windows")
* Typed over once more, saved (2018) from the method editor.
TESTUI("command", f, 2128)
GoToLine(17)
TESTUI("keys", "{END}{LEFT}{BACKSPACE}3")
TESTUI("command", f, 2018)
f = TESTUI("designed")
? f.text
* Typed over again, Save and Close (2020) from the method editor: the
* design made anew is the one saved and closed.
TESTUI("command", f, 2128)
GoToLine(17)
TESTUI("keys", "{END}{LEFT}{BACKSPACE}4")
TESTUI("command", f, 2020)
? TESTUI("windows")
ShowLines("orders.wfm")
* The saved class runs as typed.
SET PROCEDURE TO orders.wfm ADDITIVE
g = NEW OrdersForm()
g.GO.onClick()
CLOSE PROCEDURE orders.wfm
* A designer line that makes no form: activating and saving say so, and
* the design, its file and the typed text stay as they were.
MODIFY FORM orders.wfm
f = TESTUI("designed")
TESTUI("command", f, 2128)
GoToLine(17)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 10) + "NOSUCH")
TESTUI("framecommand", 2128)
TESTUI("command", f, 2018)
f = TESTUI("designed")
? f.text, TESTUI("windows")
ShowLines("orders.wfm")
* The line as typed, mended, is saved.
TESTUI("command", f, 2128)
GoToLine(17)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 6) + '"Orders 5"')
TESTUI("command", f, 2020)
ShowLines("orders.wfm")

PROCEDURE GoToLine(n)
   TESTUI("keys", "{CTRL-HOME}" + REPLICATE("{DOWN}", n - 1))

* The lines of the saved file that name the form's text.
PROCEDURE ShowLines(name)
   LOCAL h, s
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF "text =" $ s .OR. "class " $ LOWER(s)
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
