* The label designer's Label Types command runs the label types dialog on
* the label report; its OK changes the design, so closing asks to save.
SET DESIGN ON
CREATE LABEL
? "enabled:", TESTUI("reportdesigner", "enabled", 2621)
TESTUI("command", 2621)
TESTUI("command", 2029)
? "closed:", TESTUI("reportdesigner", "open")
