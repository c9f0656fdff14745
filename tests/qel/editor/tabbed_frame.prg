* Programs opened with MODIFY COMMAND share one editor frame, a tab each,
* the frame titled after the shown one; opening a file shown already
* brings its tab back. Closing a tab (2058) shows the tab that takes its
* place; the text typed in each tab is its own file's. Without tabbed
* windows every file gets a frame of its own.
SET DESIGN ON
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
