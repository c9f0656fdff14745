* The base class of a form design (command 2634): the design is made again
* as a class of the chosen custom form class, its own controls kept and the
* base's button made by the base: the saved file declares the base and
* never creates the button itself, and runs; opened and saved again, a
* change to the base's button is written as a change only. The form's own
* file is refused (32187); no file and no class put it back on the
* built-in Form, without the old base's button.
SET DESIGN ON
SET SAFETY OFF
MODIFY FORM plain.wfm
f = TESTUI("designed")
TESTUI("command", f, 2634)
g = TESTUI("designed")
? "rebased:", g == f, g.OKBUTTON.text, g.ALPHA.value, g.GAMMA.text, g.text
TESTUI("command", g, 2018)
TESTUI("command", g, 2029)
ShowClassLines("plain.wfm")
SET PROCEDURE TO plain.wfm ADDITIVE
p = NEW PlainForm()
? "runs:", p.OKBUTTON.text, p.ALPHA.value, p.colorNormal
p.release()
CLOSE PROCEDURE plain.wfm
* Opened again, the base's button is the base's: written as it stands.
MODIFY FORM plain.wfm
f = TESTUI("designed")
f.OKBUTTON.text = "Go"
TESTUI("command", f, 2018)
ShowClassLines("plain.wfm")
* Its own file is refused and nothing changes.
TESTUI("command", f, 2634)
? "own file:", TESTUI("designed") == f
* No file and no class: back on the built-in Form, without the base's button.
TESTUI("command", f, 2634)
g = TESTUI("designed")
? "plain again:", g == f, TYPE("g.OKBUTTON"), g.GAMMA.text
TESTUI("command", g, 2020)
ShowClassLines("plain.wfm")
PROCEDURE ShowClassLines(cFile)
   LOCAL h, s
   h = NEW File()
   h.open(cFile)
   DO WHILE .NOT. h.eof()
      s = LTRIM(h.gets())
      IF UPPER(LEFT(s, 6)) == "CLASS " .OR. " = NEW " $ UPPER(s) .OR. "WITH (THIS.OKBUTTON)" $ UPPER(s)
         ? cFile + ":", s
      ENDIF
   ENDDO
   h.close()
