* Fields of the report field palette: a dropped table's query offers its
* fields; the armed field tool clicked into the detail band places a text
* that reads the field, with a heading above it; a field's drag token
* dropped places another; undo takes a placement back. The saved report
* runs and prints every row's values under the headings.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE sales (city CHAR(10), amount NUMERIC(8, 2))
USE sales
rows = {{"Oslo", 10.5}, {"Rome", 7}, {"Lima", 2.25}}
FOR i = 1 TO ALEN(rows, 1)
   APPEND BLANK
   REPLACE city WITH rows[i][1], amount WITH rows[i][2]
NEXT
USE
CREATE REPORT flds
r = TESTUI("reportdesigner", "report")
TESTUI("dropfiles", "active", "sales.dbf")
d = r.StreamSource1.detailBand
* The designer shows its palettes (the field palette by the setting): the
* component palette's report classes, the field palette's page of the
* dropped table's query.
TESTUI("pump")
? "palettes:", LEFT(TESTUI("palettebar", "report"), 5), LEFT(TESTUI("palettebar", "reportfield"), 5)
? "fields:", TESTUI("palette", "reportfield"), "|", TESTUI("pages", "reportfield")
? "tool:", TESTUI("reportdesigner", "tool", "CITY")
TESTUI("click", "active", 100, 200)
c = TESTUI("reportdesigner", "first")
h = TESTUI("reportdesigner", "heading", c)
? c.name, c.parent == d, h.name, h.text, h.left == c.left, c.top == h.top + h.height
* The tool went back to the pointer: a second click selects, places nothing.
n = TESTUI("reportdesigner", "undos")
TESTUI("click", "active", 100, 200)
? "pointer:", TESTUI("reportdesigner", "undos") == n
* A field's drag token dropped beside it.
tok = TESTUI("reportdesigner", "token", "AMOUNT")
? "token:", tok > 0, TESTUI("reportdesigner", "droptoken", tok, 350, 200)
a = TESTUI("reportdesigner", "first")
? a.name, a.parent == d, TESTUI("reportdesigner", "heading", a).name, a.top == c.top
* A number is right-aligned, and so is its heading; a text is not. The
* number's picture has its width in 9s and its decimal point. A text is
* as wide as its field's characters and 2 (CITY: 12 of 105 twips) or its
* heading when that is wider (AMOUNT), and grows with its text.
? a.alignHorizontal, TESTUI("reportdesigner", "heading", a).alignHorizontal, c.alignHorizontal
? "picture:", a.picture, "[" + c.picture + "]"
? "widths:", c.width, a.width == TESTUI("reportdesigner", "heading", a).width, a.variableHeight, c.variableHeight
* Undo takes the drop back; dropped again it stays.
TESTUI("command", 57643)
? "undone:", TYPE("d.textAMOUNT"), TYPE("d.titleTextAMOUNT"), TESTUI("reportdesigner", "selected")
? TESTUI("reportdesigner", "droptoken", tok, 350, 200), TYPE("d.textAMOUNT")
* A stale token places nothing.
? "stale:", TESTUI("reportdesigner", "droptoken", 999999, 350, 200)
TESTUI("click", "active", 300, 30)
TESTUI("command", 2018)
? TESTUI("reportdesigner", "modified"), FILE("flds.rep")
TESTUI("command", 2029)
TESTUI("pump")
? "closed:", LEFT(TESTUI("palettebar", "report"), 6)
* A design opened on its file joins the recent files, to be designed again.
MODIFY REPORT flds
? "recent:", TESTUI("reportdesigner", "recent")
TESTUI("command", 2029)
SET PROCEDURE TO flds.rep ADDITIVE
q = NEW fldsReport()
q.output = 4
q.outputFilename = "flds.htm"
? q.render()
h = NEW File()
h.open("flds.htm")
DO WHILE .NOT. h.eof()
   s = Untagged(h.gets())
   IF .NOT. EMPTY(s)
      ? s
   ENDIF
ENDDO
h.close()
q.release()
CLOSE PROCEDURE flds.rep

* The text of an HTML line without its tags and tabs.
FUNCTION Untagged(s)
   LOCAL out, inTag, i, c
   out = ""
   inTag = .F.
   FOR i = 1 TO LEN(s)
      c = SUBSTR(s, i, 1)
      DO CASE
      CASE c == "<"
         inTag = .T.
      CASE c == ">"
         inTag = .F.
      CASE .NOT. inTag .AND. c <> CHR(9)
         out = out + c
      ENDCASE
   NEXT
RETURN LTRIM(RTRIM(out))
