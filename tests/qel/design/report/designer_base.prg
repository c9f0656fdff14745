* The base class of reports. Command 2631 offers the ReportDesigner base
* class settings: the report's own file and class are refused (32187); a
* modified report asks first and No keeps it; Yes gives a new untitled
* report of the chosen class, unmodified, with nothing to undo. Re-basing
* keeps the report's objects, its title, file and class name and makes it
* rest on the new class: the saved file declares that and runs.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT sales
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Sales"
TESTUI("command", 2018)
r = TESTUI("reportdesigner", "report")
? "saved:", TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "class")
TESTUI("command", 2631)
? "own class:", TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "report") == r
TESTUI("reportdesigner", "place", "Text", 100, 220)
TESTUI("command", 2631)
? "kept:", TESTUI("reportdesigner", "modified"), TESTUI("reportdesigner", "report") == r
TESTUI("command", 2631)
n = TESTUI("reportdesigner", "report")
? "new:", TESTUI("reportdesigner", "caption"), n.className, n.title, TESTUI("reportdesigner", "modified"), ;
   TESTUI("reportdesigner", "undos")
TESTUI("command", 2029)
* Re-based on BaseCReport: the same title, file and class name, the same
* objects, marked modified.
MODIFY REPORT sales
r = TESTUI("reportdesigner", "report")
n = TESTUI("reportdesigner", "rebase", "base.crp", "BaseCReport")
? "rebased:", n == r, n.className, TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "class"), ;
   TESTUI("reportdesigner", "modified")
? "objects:", n.StreamSource1.detailBand.TEXT1.text, n.StreamSource1.detailBand.TEXT1.left
s = TESTUI("reportdesigner", "source")
? "declared:", SUBSTR(s, AT("class ", s), AT(CHR(13), SUBSTR(s, AT("class ", s))) - 1)
TESTUI("command", 2020)
SET PROCEDURE TO sales.rep ADDITIVE
q = NEW salesReport()
? "runs:", q.StreamSource1.detailBand.TEXT1.text, q.title
q.release()
CLOSE PROCEDURE sales.rep
* Back on the built-in Report when no file is given.
MODIFY REPORT sales
n = TESTUI("reportdesigner", "rebase", "", "")
s = TESTUI("reportdesigner", "source")
? "plain:", n.className, SUBSTR(s, AT("class ", s), AT(CHR(13), SUBSTR(s, AT("class ", s))) - 1)
TESTUI("command", 2020)
