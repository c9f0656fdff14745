* REPORT FORM of the five-field table of 200k records (made as dbf.prg makes
* it) TO FILE, with a totalled column and a group break every 1000 records,
* console off; prints the record count, the file's size and the records per
* second of the report.
CREATE TABLE reportbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE reportbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM" + STR(INT((i - 1) / 1000), 4), qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
MakeReport("reportbench.frm", {"name", "qty", "price", "born", "name"}, ;
   {{20, "N", 0, 0, -1}, {10, "Y", 0, 1, -1}, {10, "N", 2, 2, -1}, {10, "N", 0, 3, -1}}, -1, 4, 60, 2)
SET CONSOLE OFF
t0 = SECONDS()
REPORT FORM reportbench TO FILE reportbench.txt
t1 = SECONDS()
SET CONSOLE ON
h = FOPEN("reportbench.txt")
size = FSEEK(h, 0, 2)
FCLOSE(h)
? RECCOUNT(), size
? "REPORT FORM TO FILE:", INT(RECCOUNT() / MAX(t1 - t0, 0.001)), "records/s"
USE
ERASE reportbench.dbf
ERASE reportbench.frm
ERASE reportbench.txt

FUNCTION Word16(n)
   IF n < 0
      n = n + 65536
   ENDIF
RETURN CHR(n % 256) + CHR(INT(n / 256) % 256)

* A report file: the texts, the columns (width, totals, decimals, content
* text, heading text), the title and group texts, the page length and the
* left margin; page width 80.
PROCEDURE MakeReport(file, texts, cols, title, grp, pl, lm)
   LOCAL lens, offs, pool, t, i, h
   STORE "" TO lens, offs, pool
   FOR i = 1 TO 55
      IF i <= ALEN(texts)
         lens = lens + Word16(LEN(texts[i]) + 1)
         offs = offs + Word16(LEN(pool))
         pool = pool + texts[i] + CHR(0)
      ELSE
         lens = lens + Word16(0)
         offs = offs + Word16(0)
      ENDIF
   NEXT
   t = Word16(2) + Word16(0) + lens + offs + pool + REPLICATE(CHR(0), 1440 - LEN(pool)) + REPLICATE(CHR(0), 12)
   FOR i = 1 TO 24
      IF i <= ALEN(cols)
         t = t + Word16(cols[i][1]) + REPLICATE(CHR(0), 3) + cols[i][2] + CHR(cols[i][3]) + CHR(0) + ;
            Word16(cols[i][4]) + Word16(cols[i][5])
      ELSE
         t = t + REPLICATE(CHR(0), 12)
      ENDIF
   NEXT
   t = t + Word16(title) + Word16(grp) + Word16(-1) + Word16(-1) + Word16(-1) + Word16(80) + Word16(pl) + ;
      Word16(lm) + Word16(0) + Word16(ALEN(cols)) + "NNN" + CHR(0) + Word16(2)
   h = FCREATE(file)
   FWRITE(h, t)
   FCLOSE(h)
RETURN
