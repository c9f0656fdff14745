* SET alone opens the desktop properties. What OK takes is applied at
* once and written to the settings file; a source alias added there names
* a folder in a file name; a data session made afterwards starts from it.
SET EXACT OFF
SET DATE AMERICAN
? "before:", SET("EXACT"), SET("DATE"), SET("MARK"), SET("DECIMALS")
SET
? "after:", SET("EXACT"), SET("DATE"), SET("MARK"), SET("DECIMALS")
ShowSettings()
DO :src:hello.prg
* An alias name with a blank stops OK before anything is applied.
SET
? "refused:", SET("EXACT")
CREATE SESSION
? "new session:", SET("EXACT"), SET("DATE")

PROCEDURE ShowSettings
   LOCAL h, s
   h = NEW File()
   h.open("VORN.INI")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF LEFT(s, 1) == "[" .OR. LEFT(s, 6) == "EXACT=" .OR. LEFT(s, 5) == "DATE=" .OR. LEFT(s, 5) == "MARK=" ;
            .OR. LEFT(s, 9) == "DECIMALS=" .OR. LEFT(s, 4) == "src="
         ? s
      ENDIF
   ENDDO
   h.close()
