* REPORT FORM prints a binary report file: page headings (page number, date,
* HEADING, title), column headings cut at ";", texts wrapped in their column,
* numbers laid out with their decimals, group and subgroup breaks with
* subtotals, grand totals and new pages; damaged files are refused.
SET DATE TO "02/29/2024"
USE people
? "no columns:"
MakeReport("none.frm", {"Title"}, NEW Array(), 0, -1, -1, 80, 60, 0, "NNN" + CHR(0))
REPORT FORM none
? "a page:"
cols = {{10, "N", 0, 0, 1}, {8, "Y", 2, 2, 3}}
MakeReport("page.frm", {"name", "Name;First", "age", "Age;Years", "People"}, cols, 4, -1, -1, 60, 60, 2, "NNN" + CHR(0))
REPORT FORM page HEADING "Staff"
? "PLAIN over pages of 7 lines:"
MakeReport("short.frm", {"name", "Name", "age", "Age", "People"}, cols, 4, -1, -1, 60, 7, 2, "NNN" + CHR(0))
REPORT FORM short PLAIN
? "NOEJECT to a file:"
MakeReport("paged.frm", {"name", "Name", "age", "Age", "People"}, cols, 4, -1, -1, 60, 10, 2, "NNN" + CHR(0))
SET CONSOLE OFF
REPORT FORM paged NOEJECT TO FILE eject.txt
SET CONSOLE ON
?? Shown(ReadFile("eject.txt"))
? "wrapped texts and numbers:"
MakeReport("wrap.frm", {"'one two three;four'", "age * 10000", "age * 0 + 12", "2000000000"}, ;
   {{7, "N", 0, 0, -1}, {8, "N", 2, 1, -1}, {8, "N", 2, 2, -1}, {12, "Y", 0, 3, -1}}, -1, -1, -1, 60, 60, 0, "NNN" + CHR(0))
GO TOP
REPORT FORM wrap PLAIN NEXT 2
? "groups:"
MakeReport("groups.frm", {"name", "age", "LEFT(name, 1) > 'A'", "name", "Group"}, ;
   {{10, "N", 0, 0, -1}, {6, "Y", 0, 1, -1}}, -1, 2, 3, 60, 60, 1, "NNN" + CHR(0), 4)
GO TOP
REPORT FORM groups PLAIN
? "a page filling inside a detail:"
MakeReport("fill.frm", {"name + ';x;y'"}, {{10, "N", 0, 0, -1}}, -1, -1, -1, 60, 9, 0, "NNN" + CHR(0))
GO TOP
REPORT FORM fill NEXT 1
? "past column 500:"
MakeReport("far.frm", {"name", "age"}, {{5, "N", 0, 0, -1}, {20, "N", 0, 1, -1}}, -1, -1, -1, 600, 60, 485, "NNN" + CHR(0))
GO TOP
REPORT FORM far PLAIN NEXT 1
? "errors:"
t = ReadFile("page.frm")
Damaged("cut.frm", LEFT(t, 1989))
Damaged("mark.frm", Word16(3) + SUBSTR(t, 3))
Damaged("end.frm", LEFT(t, 1988) + Word16(0))
Damaged("count.frm", LEFT(t, 1982) + Word16(25) + SUBSTR(t, 1985))
Damaged("text.frm", LEFT(t, 4) + Word16(1441) + SUBSTR(t, 7))
Damaged("other.frm", "Tazra IV Generic" + SUBSTR(t, 17))

PROCEDURE Damaged(name, bytes)
   WriteFile(name, bytes)
   TRY
      REPORT FORM (name)
   CATCH (Exception e)
      ? name, e.code, LEFT(e.message, AT(":", e.message)), SUBSTR(e.message, RAT("\", e.message) + 1)
   ENDTRY
RETURN

FUNCTION Word16(n)
   IF n < 0
      n = n + 65536
   ENDIF
RETURN CHR(n % 256) + CHR(INT(n / 256) % 256)

* A report file: the texts (their indexes count from 0), the columns (width,
* totals, decimals, content text, heading text), the title, group and
* subgroup texts, page width and length, left margin, the four switch
* bytes and, optionally, the group heading text.
PROCEDURE MakeReport(file, texts, cols, title, grp, sub, pw, pl, lm, opts, gh)
   LOCAL lens, offs, pool, t, i
   lens = ""
   offs = ""
   pool = ""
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
   t = t + Word16(title) + Word16(grp) + Word16(sub) + Word16(IIF(EMPTY(gh), -1, gh)) + Word16(-1) + ;
      Word16(pw) + Word16(pl) + Word16(lm) + Word16(0) + Word16(ALEN(cols)) + opts + Word16(2)
   WriteFile(file, t)
RETURN

* A file's text with its form feeds shown and its carriage returns left out.
FUNCTION Shown(t)
   LOCAL i, c, out
   out = ""
   FOR i = 1 TO LEN(t)
      c = SUBSTR(t, i, 1)
      out = out + IIF(c == CHR(12), "<FF>", IIF(c == CHR(26), "<EOF>", IIF(c == CHR(13), "", c)))
   NEXT
RETURN out

PROCEDURE WriteFile(name, bytes)
   LOCAL h
   h = FCREATE(name)
   FWRITE(h, bytes)
   FCLOSE(h)
RETURN

FUNCTION ReadFile(name)
   LOCAL h, t
   h = FOPEN(name)
   t = FREAD(h, 8192)
   FCLOSE(h)
RETURN t
