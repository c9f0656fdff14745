* A file an editor shows is in use: ERASE refuses it (error 9) while the
* editor is open, also after the editor compiled it on its own (2454), and
* erases it once the editor closed.
SET DESIGN ON
MODIFY COMMAND used.prg
TESTUI("keys", "? 'kept'")
TESTUI("framecommand", 2018)
TRY
   ERASE used.prg
CATCH (Exception e)
   ? "while shown", e.code, FILE("used.prg")
ENDTRY
TESTUI("command", 2454)
TRY
   ERASE used.prg
CATCH (Exception e)
   ? "after its compile", e.code, FILE("used.prg")
ENDTRY
TESTUI("framecommand", 2058)
ERASE used.prg
? "closed", FILE("used.prg")
