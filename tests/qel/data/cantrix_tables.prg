* The second table format end to end: a DBF copied into a .db opens as
* table type CANTRIX and lists the same records; changes are written back
* when the table closes (a deleted record is gone; there are no deletion
* marks to filter or recall); a .db copies back into a DBF; damaged block
* links are refused with the engine's message; a protected table needs its
* password.
USE people
COPY TO pc TYPE CANTRIX
USE pc.db EXCLUSIVE
LIST OFF
? RECCOUNT(), FIELD(1), FIELD(2), TYPE("NAME"), TYPE("AGE")
GO 2
REPLACE AGE WITH 43
APPEND BLANK
REPLACE NAME WITH "DOT", AGE WITH -5.5
GO 1
DELETE
* No tags either: an index into another multi-tag file is refused.
TRY
   INDEX ON name TAG n OF other
CATCH (Exception e)
   ? "INDEX ON OF", e.code, FILE("other.mdx")
ENDTRY
* No deletion marks: a filtered NEXT and RECALL are refused.
TRY
   DELETE NEXT 3 FOR AGE > 30
CATCH (Exception e)
   ? "DELETE NEXT FOR", e.code
ENDTRY
TRY
   RECALL ALL
CATCH (Exception e)
   ? "RECALL", e.code
ENDTRY
USE
USE pc.db
LIST
COPY TO back
USE back
DO WHILE .NOT. EOF()
   ? NAME, AGE * 1
   SKIP
ENDDO
USE people
COPY TO pn TYPE CANTRIX FOR AGE > 30
USE pn
LIST OFF
FOR i = 1 TO 2
   TRY
      USE (IIF(i = 1, "loop.db", "past.db"))
   CATCH (Exception e)
      ? e.code, "Corrupt table file" $ e.message
   ENDTRY
NEXT
* A protected table opens only once the session has its password.
s = NEW Session()
words = {"", "wrong", "secret"}
FOR i = 1 TO 3
   pw = words[i]
   IF .NOT. EMPTY(pw)
      ? pw, s.addPassword(pw)
   ENDIF
   TRY
      USE secret.db
      LIST OFF
   CATCH (Exception e)
      ? e.code, "A password is needed" $ e.message
   ENDTRY
NEXT
USE
* SQL reads and writes a .db table as it does a DBF; its answers are copies.
INSERT INTO "pn.db" (name, age) VALUES ('DEE', 59)
SELECT name, age FROM "pn.db" WHERE age > 40 ORDER BY age DESC ALIAS old
? ALIAS()
LIST OFF
USE
* Memos change their line breaks with their kind: a DBF memo's CR LF is a
* lone LF in a .db memo, and a lone LF becomes CR LF again in a DBF; a .db
* copied into a .db keeps its memo as it is.
CREATE TABLE notes (name CHAR(5), body BLOB(10, 1))
USE notes
APPEND BLANK
REPLACE name WITH "a", body WITH "one" + CHR(13) + CHR(10) + "two" + CHR(10) + "three"
COPY TO nc TYPE CANTRIX
USE nc.db
? LEN(body), AT(CHR(13), body), AT(CHR(10), body)
COPY TO nback
COPY TO nc2 TYPE CANTRIX
USE nback
? LEN(body), AT(CHR(13), body), RAT(CHR(13), body)
USE nc2.db
? LEN(body), AT(CHR(13), body)
USE
* Each cursor writes its own copy of a .db back, so one writer at a time
* has the table: a second writer is refused, a reader sees the table as it
* was when it opened.
USE pc.db SHARED
SELECT 2
TRY
   USE pc.db AGAIN ALIAS second SHARED
CATCH (Exception e)
   ? "second writer", e.code
ENDTRY
USE pc.db AGAIN ALIAS reader NOUPDATE SHARED
SELECT 1
REPLACE AGE WITH 50
USE
SELECT 2
? AGE * 1
USE pc.db AGAIN ALIAS second SHARED
? AGE * 1
USE
