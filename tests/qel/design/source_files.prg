SET CENTURY OFF
* The writer's own text of a form with nothing changed: the comment lines,
* the header lines that run the form, the class line; no with block.
e = NEW Form()
? TESTUI("source", e, "BLANKFORM", .F.) == TESTUI("source", e, "BLANKFORM", .F.)
ShowText(TESTUI("source", e, "BLANKFORM", .F.))
* A custom class: " custom", no header lines, no date comment.
ShowText(TESTUI("source", e, "BLANKCFORM", .T.))
* A class written into a file that does not hold it: one empty line, then
* the class; into one that holds it, the question (No leaves the file as
* it was, Yes puts the new class at the end).
f = NEW Form()
f.text = "Panel"
? TESTUI("writeclass", f, "PanelCForm", "lib.cc", .T.)
ShowFile("lib.cc")
f.text = "Panel 2"
? TESTUI("writeclass", f, "PanelCForm", "lib.cc", .T.)
ShowFile("lib.cc")
? TESTUI("writeclass", f, "PanelCForm", "lib.cc", .T.)
ShowFile("lib.cc")
SET PROCEDURE TO lib.cc ADDITIVE
? NEW PanelCForm().text, NEW Other().text
* Report and menu files: the class of a report is named after its file.
? TESTUI("reportclass", "sales.rep"), TESTUI("reportclass", "c:\x\2nd try.rep")
* Design source runs with the object as THIS; a text that does not
* compile creates nothing and leaves no file behind.
g = NEW Form()
? TESTUI("runsource", "PARAMETER FormObj" + CHR(13) + CHR(10) + "FormObj.top = 5", g), g.top
TRY
   ? TESTUI("runsource", "PARAMETER FormObj" + CHR(13) + CHR(10) + "FormObj.top = = 7", g)
CATCH (Exception x)
   ? "runsource:", x.code
ENDTRY
? g.top

PROCEDURE ShowText(text)
   LOCAL i, lines
   lines = text
   DO WHILE LEN(lines) > 0
      i = AT(CHR(13) + CHR(10), lines)
      IF i == 0
         ? "|" + lines + "<no line end>"
         EXIT
      ENDIF
      ? "|" + LEFT(lines, i - 1)
      lines = IIF(i + 2 > LEN(lines), "", SUBSTR(lines, i + 2))
   ENDDO

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
   ? "--"
