* The command window's properties command opens the editor properties with
* the command window's page first: the results pane moves to the right and
* the tab size reaches the settings file; the editor-only options are not
* written; a results font chosen and then cancelled is not stored and the
* pane has its old font back (the next run's page shows it), one chosen and
* confirmed is stored and kept by the pane.
TESTUI("framecommand", 2102)
TESTUI("command", 2203)
ShowSettings()
TESTUI("command", 2203)
ShowSettings()
TESTUI("command", 2203)
ShowSettings()
TESTUI("command", 2203)

PROCEDURE ShowSettings
   LOCAL h, s
   h = NEW File()
   h.open("VORN.INI")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF LEFT(s, 13) == "PanePosition=" .OR. LEFT(s, 8) == "TabSize=" .OR. LEFT(s, 11) == "CommandTab=" ;
            .OR. LEFT(s, 13) == "TabbedWindow=" .OR. LEFT(s, 16) == "ResultsPaneFont="
         ?? s + " "
      ENDIF
   ENDDO
   h.close()
   ?
