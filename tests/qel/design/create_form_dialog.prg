SET DESIGN ON
* CREATE FORM with a name to choose from goes through the name dialog,
* titled for CREATE: cancelled, no designer opens; answered, the form of
* the chosen name opens. Without a name a blank form opens at once.
CREATE FORM *.wfm
? TESTUI("designed") == NULL
CREATE FORM ?
f = TESTUI("designed")
? f.className, f.height
TESTUI("command", f, 2018)
f.close()
? FILE("chosen.wfm")
CREATE FORM
g = TESTUI("designed")
? g.className
g.close()
