* SET() answers the ON commands and the procedure and library files that
* are set, so that a routine can keep them and put them back; a stored
* command that is a macro alone keeps its "&".
ON ERROR DO h WITH "first"
ON ESCAPE ? "escape"
ON KEY LABEL F2 ? "f2"
? SET("ON ERROR"), "|", SET("ON ESCAPE"), "|", SET("ON KEY LABEL F2"), "|", SET("ON KEY LABEL F3"), "|", SET("ON KEY")
DO replaces
? zz
ON KEY ? "any"
? SET("ON KEY"), "|", SET("ON KEY LABEL F2")
SET PROCEDURE TO lib
SET PROCEDURE TO lib2 ADDITIVE
SET PROCEDURE TO lib3 ADDITIVE
SET LIBRARY TO lib3
? FileOf(SET("PROCEDURE")), FileOf(SET("PROCEDURE", 2)), FileOf(SETTO("PROCEDURE", 3)), "[" + SET("PROCEDURE", 4) + "]"
? FileOf(SET("LIBRARY"))
ON ERROR
SET CONSOLE OFF
LIST STATUS TO FILE status.txt
SET CONSOLE ON
f = FOPEN("status.txt")
DO WHILE .NOT. FEOF(f)
  line = FGETS(f)
  IF "procedure file" $ LOWER(line) .OR. (LEFT(line, 5) == "     " .AND. "/" $ line)
    ? LEFT(line, AT("/", line) - 1) + FileOf(line)
  ENDIF
ENDDO
FCLOSE(f)
SET PROCEDURE TO
SET LIBRARY TO
? "[" + SET("PROCEDURE") + SET("LIBRARY") + "]"

PROCEDURE replaces
  PRIVATE saved
  saved = SET("ON ERROR")
  ON ERROR DO h WITH "second"
  ? yy
  ON ERROR &saved
  ? SET("ON ERROR")
RETURN

PROCEDURE h
  PARAMETERS which
  ? "handler", which
RETURN

FUNCTION FileOf
  PARAMETERS path
RETURN SUBSTR(path, RAT("/", path) + 1)
