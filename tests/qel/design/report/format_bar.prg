* The text format bar over the report designer: while a text is typed in
* place (all its text selected), the bar's lists and buttons are enabled and
* colours are named; "+2" (2764), Bold (2750) and "Heading 1" (2730) format
* the selected text, and the bar's update shows the size in effect. The text
* takes the tags when the editor closes.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT typed
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Old words"
TESTUI("reportdesigner", "refresh")
TESTUI("command", 2109)
TESTUI("command", 2327)
? "editing:", TESTUI("reportdesigner", "editing")
TESTUI("formatbar", "update")
? "bar:", TESTUI("formatbar")
? "size:", TESTUI("formatbar", "choose", 2702, "+2")
? "bold:", TESTUI("formatbar", "click", 2750)
TESTUI("formatbar", "update")
? "shown:", TESTUI("formatbar", "text", 2702), TESTUI("formatbar", "button", 2750)
? "style:", TESTUI("formatbar", "choose", 2700, "Heading 1")
TESTUI("click", "active", 300, 30)
? "text:", t.text, TESTUI("reportdesigner", "modified")
