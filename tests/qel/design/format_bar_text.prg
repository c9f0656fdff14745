* The text format bar over a Text edited in place in a form design window:
* the lists are enabled and the colours named while the editor has the
* focus; "+2" (2764) and Bold (2750) format the selected text, the bar's
* update shows the size and bold in effect, and the Text keeps the tags
* when the editing ends.
SET DESIGN ON
MODIFY FORM words.wfm
f = TESTUI("designed")
TESTUI("palettebar", "form")
TESTUI("pump")
TESTUI("click", f, 100, 30)
TESTUI("click", f, 100, 30)
TESTUI("keys", "{SHIFT-HOME}")
TESTUI("formatbar", "update")
? "bar:", TESTUI("formatbar")
? "size:", TESTUI("formatbar", "choose", 2702, "+2")
? "bold:", TESTUI("formatbar", "click", 2750)
TESTUI("formatbar", "update")
? "shown:", TESTUI("formatbar", "text", 2702), TESTUI("formatbar", "button", 2750)
TESTUI("rclick", f, 300, 250)
? "edited:", f.T.text
