* HELP without a help file tells the user so and goes on; with one, there
* is no help engine to open it, which the status line says.
HELP
? "after"
SET HELP TO x.hlp
HELP   abc
? "end"
