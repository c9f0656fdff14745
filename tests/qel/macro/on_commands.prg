* ON ERROR runs its handler once per error and the program goes on after the
* failing statement; ERROR() is 0 again after a DO handler.
ON ERROR DO h
? zz
? ERROR()
ON ERROR ? "plain handler", ERROR()
? yy
? "goes on"
* A handler whose command holds a macro is compiled when ON runs.
cmd = '"macro handler"'
ON ERROR ? &cmd
? xx
* So is one that is a macro alone.
cmd = '? "whole macro handler"'
ON ERROR &cmd
? xx
ON ERROR
* ON KEY LABEL keeps one entry per key; DISPLAY STATUS lists them.
ON KEY LABEL F2 ? "a"
ON KEY LABEL F2 ? "b"
ON KEY LABEL ctrl-f5 DO k
ON ESCAPE DO e
ON ERROR DO h
DO showon
ON KEY LABEL F2
ON ERROR
ON ESCAPE
DO showon
ON KEY ? "any"
DO showon
ON KEY
DO showon
* Bad input.
TRY
  ON KEY LABEL NOSUCHKEY ? 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  ON PAGE AT LINE 66 DO onp
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  ON PAGE AT LINE -1 DO onp
CATCH (Exception e)
  ? e.code
ENDTRY
? "end"

PROCEDURE h
  ? "in h", ERROR()
RETURN

PROCEDURE showon
  PRIVATE f, line
  SET CONSOLE OFF
  DISPLAY STATUS TO FILE status.txt
  SET CONSOLE ON
  ? "--"
  f = FOPEN("status.txt")
  DO WHILE .NOT. FEOF(f)
    line = FGETS(f)
    IF LEN(TRIM(line)) > 0 .AND. (LEFT(line, 3) == "ON " .OR. LEFT(line, 4) == "    ")
      ? line
    ENDIF
  ENDDO
  FCLOSE(f)
RETURN
