* Closing a modified design asks whether to save it: Cancel keeps it
* open, No closes it unsaved; Save and close saves without a question.
SET DESIGN ON
CREATE MENU a
TESTUI("keys", "One")
TESTUI("command", 2029)
? "cancel:", TESTUI("caption")
TESTUI("command", 2029)
? "no:", TESTUI("caption") == "", FILE("a.mnu")
CREATE MENU b
TESTUI("keys", "Two")
TESTUI("command", 2020)
? "save and close:", TESTUI("caption") == "", FILE("b.mnu")
* An unchanged design closes without a question.
MODIFY MENU b
TESTUI("command", 2029)
? "unchanged:", TESTUI("caption") == ""
