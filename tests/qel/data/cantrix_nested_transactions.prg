* Nested transactions over a .db give what they give over a DBF: every
* way of ending two or three levels (letters from the outermost level in)
* over the table written by SQL (each statement writes the .db anew), by
* record commands in a work area open through all levels, and by SQL in
* the outermost level and by commands in the levels inside it, in a work
* area opened in the second. The table is keyed and has a memo, so its
* index and blob files go with it. Level k appends row 10+k and gives row
* 1 the name and memo "Lk".
* Each line: the rows when the levels have ended, then as read again after
* closing, and whether the DBF beside it gave the same.
modes = {"sql", "open", "mixed"}
ends = {"CC", "CR", "RC", "RR", "CCC", "CCR", "CRC", "RCC", "CRR", "RCR", "RRC", "RRR"}
FOR m = 1 TO modes.size
  FOR i = 1 TO ends.size
    db = Trial("t.db", modes[m], ends[i])
    dbf = Trial("t.dbf", modes[m], ends[i])
    ? modes[m], ends[i], db, IIF(db == dbf, "same", "DBF: " + dbf)
  NEXT
NEXT

* A work area's .db is kept for a level at the level's first change to it:
* a table first written late in the level, one opened inside an inner
* level that commits into a rollback, one the inner level leaves alone.
CLOSE ALL
SQLEXEC([DROP TABLE "t.db"])
SQLEXEC([CREATE TABLE "t.db" (id INT, name CHAR(8))])
SQLEXEC([INSERT INTO "t.db" (id, name) VALUES (1, 'base')])
SQLEXEC([CREATE TABLE "other.dbf" (id INT)])
SELECT 1
USE t.db
BEGINTRANS()
SQLEXEC([INSERT INTO "other.dbf" (id) VALUES (1)])
GO TOP
REPLACE name WITH "late"
ROLLBACK()
? "late:", Rows()
USE
BEGINTRANS()
BEGINTRANS()
USE t.db
REPLACE name WITH "inner"
COMMIT()
REPLACE name WITH "outer"
ROLLBACK()
? "opened inside:", Rows()
USE
USE t.db
? "after:", Rows()
BEGINTRANS()
GO TOP
REPLACE name WITH "outer"
BEGINTRANS()
GO TOP
ROLLBACK()
? "untouched inside:", Rows()
COMMIT()
USE
USE t.db
? "after:", Rows()
USE
* A table made inside the level and opened there goes with its rollback,
* and what is written to it after does not bring it back.
FOR i = 1 TO 2
  tn = IIF(i = 1, "made.db", "made.dbf")
  BEGINTRANS()
  SQLEXEC([CREATE TABLE "] + tn + [" (id INT, name CHAR(8))])
  USE (tn)
  APPEND BLANK
  ROLLBACK()
  APPEND BLANK
  REPLACE id WITH 5
  USE
  ? tn, FILE(tn)
NEXT
* A keyed .db dropped in the inner level, and one made there, after each
* way of ending the two levels (the first four above): whether each is
* there, and its rows.
FOR i = 1 TO 4
  CLOSE ALL
  SQLEXEC([DROP TABLE "t.db"])
  SQLEXEC([CREATE TABLE "t.db" (id INT, name CHAR(8), PRIMARY KEY (id))])
  SQLEXEC([INSERT INTO "t.db" (id, name) VALUES (1, 'base')])
  BEGINTRANS()
  SQLEXEC([INSERT INTO "t.db" (id, name) VALUES (2, 'outer')])
  BEGINTRANS()
  SQLEXEC([DROP TABLE "t.db"])
  SQLEXEC([CREATE TABLE "n.db" (id INT)])
  EndLevel(SUBSTR(ends[i], 2, 1))
  EndLevel(SUBSTR(ends[i], 1, 1))
  line = "dropped " + ends[i] + ":"
  IF FILE("t.db")
    USE t.db
    line = line + " " + Rows()
    USE
  ELSE
    line = line + " gone"
    SQLEXEC([CREATE TABLE "t.db" (id INT)])
  ENDIF
  ? line, "made:", FILE("n.db")
  IF FILE("n.db")
    SQLEXEC([DROP TABLE "n.db"])
  ENDIF
NEXT

PROCEDURE EndLevel(how)
  IF how == "C"
    COMMIT()
  ELSE
    ROLLBACK()
  ENDIF
RETURN

FUNCTION Trial(tn, mode, ends)
  LOCAL k, inside
  CLOSE ALL
  IF FILE(tn)
    SQLEXEC([DROP TABLE "] + tn + ["])
  ENDIF
  SQLEXEC([CREATE TABLE "] + tn + [" (id INT, name CHAR(8), notes BLOB(10,1), PRIMARY KEY (id))])
  SQLEXEC([INSERT INTO "] + tn + [" (id, name, notes) VALUES (1, 'base', 'base')])
  IF mode == "open"
    USE (tn)
  ENDIF
  FOR k = 1 TO LEN(ends)
    BEGINTRANS()
    IF mode == "mixed" .AND. k = 2
      USE (tn)
    ENDIF
    WriteLevel(tn, IIF(mode == "mixed" .AND. k = 1, "sql", mode), k)
  NEXT
  FOR k = LEN(ends) TO 1 STEP -1
    EndLevel(SUBSTR(ends, k, 1))
  NEXT
  IF mode == "sql"
    USE (tn)
  ENDIF
  inside = Rows()
  USE
  USE (tn)
  inside = inside + " / " + Rows()
  USE
  IF FILE(tn + ".jnd") .OR. FILE(tn + ".jnd2") .OR. FILE(tn + ".jnd3")
    inside = inside + " (a stash is left)"
  ENDIF
RETURN inside

PROCEDURE WriteLevel(tn, how, k)
  IF how == "sql"
    SQLEXEC([INSERT INTO "] + tn + [" (id, name) VALUES (] + LTRIM(STR(10 + k)) + [, 'L] + LTRIM(STR(k)) + [')])
    SQLEXEC([UPDATE "] + tn + [" SET name = 'L] + LTRIM(STR(k)) + [', notes = 'L] + LTRIM(STR(k)) + [' WHERE id = 1])
    RETURN
  ENDIF
  APPEND BLANK
  REPLACE id WITH 10 + k, name WITH "L" + LTRIM(STR(k))
  GO TOP
  REPLACE name WITH "L" + LTRIM(STR(k)), notes WITH "L" + LTRIM(STR(k))
RETURN

FUNCTION Rows()
  LOCAL line
  line = ""
  GO TOP
  SCAN
    line = line + LTRIM(STR(id)) + " " + TRIM(name) + IIF(TYPE("notes") == "U", "", IIF(EMPTY(notes), "", "/" + notes)) + " "
  ENDSCAN
RETURN TRIM(line)
