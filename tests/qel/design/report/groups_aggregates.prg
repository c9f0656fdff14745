* The designer's groups and aggregates dialog over a dropped table: a group
* on CITY with the sum of AMOUNT and a count of AMOUNT for the whole report
* become captions and values in their group's footer; the saved report runs
* and prints each city's sum and the count.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE sales (city CHAR(10), amount NUMERIC(8, 2))
USE sales
rows = {{"Oslo", 10.5}, {"Oslo", 4.5}, {"Rome", 7}, {"Rome", 1}, {"Rome", 2}}
FOR i = 1 TO ALEN(rows, 1)
   APPEND BLANK
   REPLACE city WITH rows[i][1], amount WITH rows[i][2]
NEXT
USE
CREATE REPORT sums
r = TESTUI("reportdesigner", "report")
TESTUI("dropfiles", "active", "sales.dbf")
TESTUI("command", 2620)
? r.StreamSource1.Group1.groupBy
o = r.StreamSource1.Group1.footerBand.TEXT1
? o.text
o = r.reportGroup.footerBand.TEXT1
? o.text
* Saved (a click gives the view the focus back first).
TESTUI("click", "active", 300, 30)
TESTUI("command", 2018)
? TESTUI("reportdesigner", "modified"), FILE("sums.rep")
TESTUI("command", 2029)
SET PROCEDURE TO sums.rep ADDITIVE
q = NEW sumsReport()
q.output = 4
q.outputFilename = "sums.htm"
q.render()
h = NEW File()
h.open("sums.htm")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "Sum of" $ s .OR. "Count of" $ s .OR. "align=right" $ s
      ?? Untagged(s)
   ENDIF
   IF "</tr>" $ s
      ?
   ENDIF
ENDDO
h.close()
q.release()
CLOSE PROCEDURE sums.rep

* The text of an HTML line without its tags.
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
      CASE .NOT. inTag
         out = out + c
      ENDCASE
   NEXT
RETURN LTRIM(out)
