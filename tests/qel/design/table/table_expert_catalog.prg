* The table expert over a catalog the settings name: only rows of TYPE
* "dbf" (any case) are offered, a sample whose path names a folder that is
* not there is found by its name in the catalog's folder, and a Cantrix
* table built from a Tazra sample gets names with a capital first letter.
* Without its catalog the expert says so: with the choice page only a blank
* table can be made, without it nothing opens.
SET DESIGN ON
SET SAFETY OFF
MKDIR samples
CREATE TABLE "samples/PARTS.DBF" (PARTNO NUMERIC(5), DESCR CHAR(24), PRICE NUMERIC(8, 2))
CREATE TABLE "samples/MYCAT.DBF" (TYPE CHAR(10), TITLE CHAR(40), PATH CHAR(128))
USE "samples/MYCAT.DBF" EXCLUSIVE
APPEND BLANK
REPLACE TYPE WITH "db", TITLE WITH "Parts of another kind", PATH WITH "PARTS.DB"
APPEND BLANK
REPLACE TYPE WITH "DBF", TITLE WITH "Parts", PATH WITH "C:\NOWHERE\PARTS.DBF"
APPEND BLANK
REPLACE TYPE WITH "dbf", TITLE WITH "Gone", PATH WITH "GONE.DBF"
USE
CREATE parts2 EXPERT
* The new table is shown in a browse form, as running a table shows it.
f = FocusForm()
? f.text, f.rowset.fields.size
f.close()
f = .F.
USE parts2.db
? FCOUNT(), FIELD(1), FIELD(2)
USE
* Without a name the table is named in the save dialog; a sample whose
* file is not there lists no fields.
CREATE EXPERT
USE named
? FCOUNT(), FIELD(1)
USE
ERASE samples/MYCAT.DBF
CREATE nocat EXPERT PROMPT
? TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "close")
CREATE nocat2 EXPERT
? TESTUI("tabledesigner", "open"), FILE("nocat2.dbf")

FUNCTION FocusForm
   o = TESTUI("focus")
   DO WHILE .NOT. o.className == "FORM"
      o = o.parent
   ENDDO
RETURN o
