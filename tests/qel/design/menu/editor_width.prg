* The in-place editor of a menu item is one "W" wider than its text, two
* "W"s wide when empty; Right inside the text only moves the caret, Right
* at its end goes on to the next entry of the bar.
SET DESIGN ON
CREATE MENU main
DO Check WITH "empty:"
TESTUI("keys", "File")
DO Check WITH "with text:"
TESTUI("keys", "{LEFT}{LEFT}{RIGHT}")
? "right inside:", TESTUI("pane", 30008)
TESTUI("keys", "{END}{RIGHT}")
? "right at the end:", TESTUI("pane", 30008)
DO Check WITH "next entry:"

* The editor's width against its text's and one "W"'s.
PROCEDURE Check(label)
  LOCAL a, rest, width, textWidth, letter
  a = TESTUI("menueditor")
  width = VAL(LEFT(a, AT(" ", a) - 1))
  rest = SUBSTR(a, AT(" ", a) + 1)
  textWidth = VAL(LEFT(rest, AT(" ", rest) - 1))
  letter = VAL(SUBSTR(rest, AT(" ", rest) + 1))
  ? label, IIF(textWidth = 0, width = 2 * letter, width = textWidth + letter), textWidth > 0
RETURN
