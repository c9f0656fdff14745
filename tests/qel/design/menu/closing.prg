* Closing a modified design asks whether to save it: Cancel keeps it
* open, No closes it unsaved; Save and close saves without a question;
* WM_CLOSE with 1 closes it at once, unsaved and without a question.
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
* WM_CLOSE (16) with 1: no question, nothing saved.
CREATE MENU c
TESTUI("keys", "Three")
? "close with 1:", TESTUI("caption"), TESTUI("sendactive", 16, 1)
? "closed:", TESTUI("caption") == "", FILE("c.mnu")
