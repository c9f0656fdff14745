* A report design's source in the method editor: 2128 of the report
* designer shows it; a line the designer keeps, typed over there, becomes
* the design when the designer is active again (a text that makes no
* report is said, and the design and the file stay, also when Save and
* Close is asked); a method added by
* 4350 is typed there and Save writes both. Saved under another name by
* the designer, the method editor shows the name at once; saved under
* another name from the method editor, the design takes that name, and
* Save there saves the design.
SET DESIGN ON
CREATE REPORT sales
TESTUI("reportdesigner", "place", "Text", 100, 180)
TESTUI("command", 2018)
TESTUI("command", 2029)
MODIFY REPORT sales
TESTUI("command", 2128)
? TESTUI("windows")
n = LineOf("sales.rep", "title =")
GoToLine(n)
TESTUI("keys", "{END}{LEFT}Sales 2")
TESTUI("framecommand", 2128)
? TESTUI("windows")
r = TESTUI("reportdesigner", "report")
? r.className, r.title
TESTUI("command", 4350)
TESTUI("keys", "RETURN 7")
TESTUI("framecommand", 2128)
TESTUI("command", 2018)
? TESTUI("windows")
ShowLines("sales.rep", "title =")
ShowLines("sales.rep", "RETURN 7")
* A title no report can be made with.
TESTUI("command", 2128)
GoToLine(n)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 9) + "NOSUCHTITLE")
TESTUI("framecommand", 2128)
TESTUI("command", 2018)
TESTUI("command", 2020)
? TESTUI("reportdesigner", "report").title, TESTUI("windows")
ShowLines("sales.rep", "title =")
TESTUI("command", 2128)
GoToLine(n)
TESTUI("keys", "{END}" + REPLICATE("{BACKSPACE}", 11) + '"Sales 3"')
TESTUI("framecommand", 2128)
* Saved as other.rep by the designer.
TESTUI("command", 2019)
? TESTUI("windows")
* Saved as third.rep from the method editor, then saved there.
TESTUI("command", 2128)
TESTUI("framecommand", 2019)
? TESTUI("windows"), FILE("third.rep")
TESTUI("command", 2018)
? TESTUI("windows")
ShowLines("third.rep", "class ")
ShowLines("third.rep", "title =")
TESTUI("command", 2029)
SET PROCEDURE TO sales.rep ADDITIVE
r = NEW salesReport()
? r.title, r.Method()

PROCEDURE GoToLine(n)
   TESTUI("keys", "{CTRL-HOME}" + REPLICATE("{DOWN}", n - 1))

* The number of the file's first line that holds the text.
FUNCTION LineOf(name, text)
   LOCAL h, n
   h = NEW File()
   h.open(name)
   n = 1
   DO WHILE .NOT. h.eof() .AND. .NOT. text $ h.gets()
      n = n + 1
   ENDDO
   h.close()
   RETURN n

* The lines of the file that hold the text.
PROCEDURE ShowLines(name, text)
   LOCAL h, s
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF text $ s
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
