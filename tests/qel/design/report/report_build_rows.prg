* Building a report of 50 fields with 3 groups and 10 aggregates measures
* the values on the row the query stands on: the build moves the rowset
* not once.
SET SAFETY OFF
fields = ""
FOR i = 1 TO 50
   fields = fields + IIF(i > 1, ", ", "") + "f" + LTRIM(STR(i)) + " NUMERIC(8)"
NEXT
cmd = "CREATE TABLE wide (" + fields + ")"
&cmd
USE wide EXCLUSIVE
FOR i = 1 TO 20
   APPEND BLANK
   REPLACE f1 WITH i % 3, f2 WITH i % 5, f3 WITH i % 7, f4 WITH i
NEXT
USE
names = ""
FOR i = 1 TO 50
   names = names + IIF(i > 1, ",", "") + "F" + LTRIM(STR(i)) + "#"
NEXT
sums = ""
FOR i = 1 TO 10
   sums = sums + IIF(i > 1, ",", "") + "F" + LTRIM(STR(1 + (i - 1) % 3)) + ":1:F" + LTRIM(STR(i + 3)) + "#"
NEXT
PUBLIC moves
moves = 0
r = new Report()
r.q = new Query()
r.q.sql = "select * from wide"
r.q.active = .T.
r.q.rowset.onNavigate = {|how, n| CountMove()}
? TESTUI("buildreport", r, r.q, "wide.rep", "Wide", "", names, "F1,F2,F3", sums)
? "moves", moves, r.q.sql
* What was built: a column per field, each group's sums in its footer.
? r.StreamSource1.detailBand.textF50.left > r.StreamSource1.detailBand.textF1.left
* The counter counts: a next() is one move.
r.q.rowset.next()
? "after next()", moves
? r.StreamSource1.Group1.groupBy, r.StreamSource1.Group2.groupBy, r.StreamSource1.Group3.groupBy
? r.StreamSource1.Group3.footerBand.TEXT2.text
r.release()

FUNCTION CountMove
   moves = moves + 1
RETURN .T.
