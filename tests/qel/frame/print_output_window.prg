* With no document in front, File > Print (Ctrl+P) prints what the output
* window shows, into the file SET PRINTER TO names; the status bar says
* where it went, and the focus's own text does not replace that at once.
? "Hello from the output window"
? "six times seven is", 6 * 7
SET PRINTER TO output.pdf
TESTUI("keys", "{CTRL-P}")
? TESTUI("status")
