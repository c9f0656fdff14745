* Programs opened with MODIFY COMMAND share one editor frame, a tab each,
* the frame titled after the shown one; opening a file shown already
* brings its tab back. Closing a tab (2058) shows the tab that takes its
* place; the text typed in each tab is its own file's. Each live Designer
* object hears of every editor that closes, the file named in capitals.
SET DESIGN ON
d = NEW Designer()
d.onNotify = {|a, b| Told(a, b)}
MODIFY COMMAND first.prg
TESTUI("keys", "? 'one'")
MODIFY COMMAND second.prg
TESTUI("keys", "? 'two'")
? TESTUI("windows")
TESTUI("snapshot", "active", "tabs.png")
nDiffer = TESTUI("compare", "tabs.png", "golden_tabs.png", 16)
? "picture", iif(nDiffer >= 0 .AND. nDiffer <= 200, "as expected", "differs")
MODIFY COMMAND first.prg
? TESTUI("windows")
TESTUI("framecommand", 2018)
TESTUI("framecommand", 2058)
? TESTUI("windows")
TESTUI("framecommand", 2018)
TESTUI("framecommand", 2058)
? "[" + TESTUI("windows") + "]"
DO first
DO second

PROCEDURE Told(a, b)
   ? a, SUBSTR(b, RAT(CHR(92), b) + 1)
