* A new form rests on the base form class the settings name: CREATE FORM
* opens a design made by the base (its button and colour), and the saved
* file declares the base and never creates the button itself, and runs.
SET DESIGN ON
SET SAFETY OFF
CREATE FORM fresh.wfm
f = TESTUI("designed")
? "new:", TYPE("f.OKBUTTON"), f.OKBUTTON.text, f.colorNormal
TESTUI("command", f, 2020)
ShowClassLines("fresh.wfm")
SET PROCEDURE TO fresh.wfm ADDITIVE
p = NEW FreshForm()
? "runs:", p.OKBUTTON.text, p.colorNormal
p.release()
PROCEDURE ShowClassLines(cFile)
   LOCAL h, s
   h = NEW File()
   h.open(cFile)
   DO WHILE .NOT. h.eof()
      s = LTRIM(h.gets())
      IF UPPER(LEFT(s, 6)) == "CLASS " .OR. " = NEW " $ UPPER(s)
         ? cFile + ":", s
      ENDIF
   ENDDO
   h.close()
