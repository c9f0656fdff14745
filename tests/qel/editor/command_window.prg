* Lines typed into the command window run on Enter, each through the key
* map to the editor that holds the history; Up walks back through the
* history and Enter runs an older line again (appending it as the newest).
TESTUI("framecommand", 2102)
TESTUI("keys", '? 6 * 7{ENTER}')
TESTUI("keys", 'x = 5{ENTER}')
TESTUI("keys", 'x = x + 1{ENTER}')
TESTUI("keys", '{UP}{UP}{ENTER}')
TESTUI("keys", '? x{ENTER}')
TESTUI("keys", '{UP}{UP}{UP}{ENTER}')
TESTUI("keys", '? x{ENTER}')
* The results pane is the program's output window: what the lines printed
* shows there, and the frame's Clear Results reaches the window.
shown = TESTUI("output")
TESTUI("framecommand", 2053)
cleared = TESTUI("output")
? "[" + shown + "]"
? "[" + cleared + "]"
