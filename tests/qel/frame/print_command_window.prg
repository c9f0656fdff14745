* The command window (View > Command Window) opens restored (its settings
* open it minimized by default) with the keyboard in
* its input pane: a line typed runs on Enter. Printed (Ctrl+P while it is
* in front), it is its input pane's history under the window's title.
TESTUI("framecommand", 2102)
TESTUI("keys", '? "typed in the input pane"{ENTER}')
SET PRINTER TO command.pdf
TESTUI("keys", "{CTRL-P}")
? TESTUI("status")
