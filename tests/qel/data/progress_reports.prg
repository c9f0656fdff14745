* The progress of long operations reaches a Session's onProgress handler:
* after every 1 000 records the share done and 100 after the last record.
* The handler runs in the work area the operation works on and finds it as
* it was; the area is the current one again afterwards. With SET ESCAPE off
* a handler answering false stops the operation, which leaves its table as it
* was; with SET ESCAPE on only an Escape key waiting stops it.
escape = .F.
meddle = ""
stopAt = -99
ses = NEW Session()
CREATE TABLE big (num NUMERIC(6, 0), name CHAR(10))
USE big EXCLUSIVE
FOR i = 1 TO 3000
   APPEND BLANK
   REPLACE num WITH i, name WITH "r" + LTRIM(STR(3001 - i))
   IF i % 2 = 0
      DELETE
   ENDIF
NEXT
COPY TO spare
GO 7
ses.onProgress = {|p, m| Heard(p, m)}
heard = ""
answer = .F.
SET ESCAPE OFF
TRY
   PACK
CATCH (Exception e)
   ? "PACK stopped:", e.code, e.message
ENDTRY
? heard
? "[" + ALIAS() + "]", RECCOUNT(), RECNO()
COUNT FOR DELETED() TO marked
? marked
answer = .T.
heard = ""
PACK
? heard
? "[" + ALIAS() + "]", RECCOUNT()
* A false answer with SET ESCAPE on changes nothing.
SET ESCAPE ON
answer = .F.
commands = {"INDEX ON name TAG name", "INDEX ON num TAG num", "REINDEX", "COPY TO copied", ;
            "SORT TO sorted ON name", "COPY TO text SDF", "USE spare EXCLUSIVE", "APPEND FROM copied", ;
            "APPEND FROM text SDF"}
FOR i = 1 TO ALEN(commands)
   command = commands[i]
   heard = ""
   &command
   ? LEFT(command + SPACE(24), 24), heard, "[" + ALIAS() + "]", RECCOUNT()
NEXT
* An Escape key waiting stops an index build: no tag is left behind, and
* the key is taken; a tag it was to replace is made again as it was.
USE big EXCLUSIVE
escape = .T.
heard = ""
TRY
   INDEX ON num TAG number
CATCH (Exception e)
   ? "INDEX ON stopped:", e.code, e.message
ENDTRY
? heard, TAG(1), TAG(2), "[" + TAG(3) + "]", NEXTKEY()
SET SAFETY OFF
heard = ""
TRY
   INDEX ON num TAG name
CATCH (Exception e)
   ? "INDEX ON stopped:", e.code
ENDTRY
SET ORDER TO TAG name
GO TOP
? heard, TAG(1), TAG(2), "[" + TAG(3) + "]", name, num
escape = .F.
* A handler does not change or close the table worked on: the operation
* goes on and the handler's failure is raised after it.
meddle = "REPLACE num WITH 0"
heard = ""
TRY
   REINDEX
CATCH (Exception e)
   ? "REINDEX:", e.code
ENDTRY
? heard
meddle = "USE"
heard = ""
TRY
   PACK
CATCH (Exception e)
   ? "PACK:", e.code
ENDTRY
? heard, "[" + ALIAS() + "]", RECCOUNT()
SUM num TO total
? total
* An error the handler catches itself is the handler's alone.
meddle = "caught = Caught()"
heard = ""
REINDEX
? heard
meddle = ""
* An SQL statement counts the records it reads.
USE
heard = ""
UPDATE big SET num = num + 1
? heard
SET ESCAPE OFF
answer = .T.
stopAt = 100
heard = ""
TRY
   UPDATE big SET num = 0
CATCH (Exception e)
   ? "UPDATE stopped:", e.code, e.message
ENDTRY
? heard
stopAt = -99
SELECT SUM(num) AS total FROM big
? total
* A restructure reports as it copies the records.
heard = ""
ALTER TABLE copied ADD extra CHAR(5)
? heard
* Fewer than 1 000 records: nothing to report.
SELECT * FROM big WHERE num < 100
heard = ""
COPY TO few
? "[" + heard + "]"

FUNCTION Caught()
   TRY
      USE nosuch IN 9
   CATCH (Exception e)
      heard = heard + "caught " + LTRIM(STR(e.code)) + " "
   ENDTRY
RETURN .T.

FUNCTION Heard(p, m)
   IF heard == "" .AND. ALIAS() == "BIG"
      heard = "(" + ALIAS() + " " + LTRIM(STR(RECNO())) + " " + LTRIM(STR(num)) + ") "
   ENDIF
   heard = heard + LTRIM(STR(p)) + IIF(EMPTY(m), "", " " + m) + " "
   IF escape
      KEYBOARD CHR(27)
   ENDIF
   IF .NOT. EMPTY(meddle)
      &meddle
   ENDIF
RETURN answer .AND. p <> stopAt
