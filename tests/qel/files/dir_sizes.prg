* DIR without a folder lists the current folder and ends with the drive's
* free and total space; a table open for appends shows its own size there,
* to FSIZE() and to an outside program, never the space the engine keeps
* reserved ahead of its appends.
SET TALK OFF
CREATE TABLE t (name CHAR(10))
USE t EXCLUSIVE
FOR i = 1 TO 3
  APPEND BLANK
  REPLACE name WITH "row" + STR(i, 1)
NEXT
DIR
* The header, three records of 11 bytes and the end mark.
? FSIZE("t.dbf"), 65 + 3 * RECSIZE() + 1
! stat -c %s t.dbf > size.txt
h = FOPEN("size.txt")
? "outside", VAL(FGETS(h)) == FSIZE("t.dbf")
FCLOSE(h)
* Appends go on after the listing.
APPEND BLANK
? RECCOUNT()
USE
? FSIZE("t.dbf")
