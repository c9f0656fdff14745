* The source editor's properties command opens its properties dialog; OK
* stores the options in the settings file and the open editor follows at
* once (a tab of 8 blanks once the tab character is off); Cancel changes
* nothing; each keyboard emulation brings its own preset options. A face
* of outline sizes offers the sizes 7 to 30 (31 is not listed). OK refuses
* a size out of its range and nothing is stored.
SET DESIGN ON
MODIFY COMMAND edited.prg
TESTUI("framecommand", 2208)
TESTUI("keys", '{TAB}x')
TESTUI("framecommand", 2018)
ShowFile("edited.prg")
ShowSettings("tab 8")
TESTUI("framecommand", 2208)
ShowSettings("cancelled")
TESTUI("framecommand", 2208)
ShowSettings("classic keys")
TESTUI("framecommand", 2208)
ShowSettings("default keys")
TESTUI("framecommand", 2208)
TESTUI("framecommand", 2208)
ShowSettings("tab 0 refused")

PROCEDURE ShowFile(cName)
   LOCAL h, s
   h = NEW File()
   h.open(cName)
   s = h.gets()
   h.close()
   ? "x at", AT("x", s), "tab character", CHR(9) $ s

PROCEDURE ShowSettings(cWhen)
   LOCAL h, s, cKeys, cLine, cSection
   cKeys = " TabSize UseTabChar RightMargin EditorTab EditSpeedSetting ScrivoCursors GroupUndo" + ;
      " OverWriteBlocks BkspOutdents OptimalFill PersistentBlocks SmartTabs UndoAfterSave IndentSize" + ;
      " UndoLimit MouseDelay "
   cLine = cWhen + ":"
   cSection = ""
   h = NEW File()
   h.open("VORN.INI")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF LEFT(s, 1) == "["
         cSection = s
      ELSEIF cSection == "[ScrivoEditor]" .AND. " " + LEFT(s, AT("=", s) - 1) + " " $ cKeys
         cLine = cLine + " " + s
      ELSEIF cSection == "[ScrivoDefaultColors]"
         cLine = cLine + " " + s
      ENDIF
   ENDDO
   h.close()
   ? cLine
