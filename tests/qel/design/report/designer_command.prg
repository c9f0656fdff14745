* The report and label design commands: 197 outside the development
* environment, 119 for a file whose classes cannot be read, the class
* chooser for a custom file of two classes, a new report of the base
* report class (never for a label), the modes' captions, the save question
* on close and the close notice to every live Designer object.
SET DESIGN OFF
TRY
   CREATE REPORT x
CATCH (Exception e)
   ? "off:", e.code
ENDTRY
SET DESIGN ON
TRY
   MODIFY REPORT noclass.rep
CATCH (Exception e)
   ? "no class:", e.code, "noclass" $ LOWER(e.message)
ENDTRY
* A custom file of two report classes asks which one to design; Cancel
* opens nothing.
MODIFY REPORT twoclass.crp CUSTOM
? "chosen:", TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "report").className
TESTUI("command", 2029)
MODIFY REPORT twoclass.crp CUSTOM
? "cancelled:", TESTUI("reportdesigner", "open")
* A new report starts as an object of the base report class; unchanged,
* it closes without a question.
CREATE REPORT
? TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "report").title
TESTUI("command", 2029)
? "closed:", TESTUI("reportdesigner", "open")
* A named new report does not; a modified window asks: Cancel (box 2)
* keeps it, No (box 7) closes it.
CREATE REPORT plain
? TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "report").title == ""
? "group pane:", TESTUI("reportdesigner", "groupwidth") > 0
TESTUI("reportdesigner", "place", "Text", 100, 180)
TESTUI("command", 2029)
? "cancel:", TESTUI("reportdesigner", "open")
TESTUI("command", 2029)
? "no:", TESTUI("reportdesigner", "open")
* A label design never starts from the base class and has no group pane.
CREATE LABEL
? TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "report").title == ""
? "group pane:", TESTUI("reportdesigner", "groupwidth")
TESTUI("command", 2029)
* Closing a titled designer tells each live Designer object once.
d1 = NEW Designer()
d1.onNotify = {|a, b| Told("d1", a, b)}
d2 = NEW Designer()
d2.onNotify = {|a, b| Told("d2", a, b)}
CREATE REPORT custnote
TESTUI("command", 2029)
* An untitled one tells nobody.
CREATE REPORT
TESTUI("command", 2029)
? "end"

PROCEDURE Told(who, notice, name)
   ? who + ":", notice, name
   RETURN
