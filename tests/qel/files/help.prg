* HELP without a help file tells the user so and goes on; with one, there
* is no help viewer to open it: the user is told once, and the program goes on.
HELP
? "after"
SET HELP TO x.hlp
HELP   abc
HELP
? "end"
