* A form runs in the data session that was current when it was made: its
* window makes that session's work areas current, a modal run gives back
* the session that was current before it, and its view opens in its own
* session.
PUBLIC g, f, t
CREATE TABLE people (name CHAR(10))
USE people
g = NEW Form("G")
e = NEW EntryField(g)
CREATE SESSION
f = NEW Form("F")
? "[" + ALIAS() + "]"
g.open()
? "[" + ALIAS() + "]"
f.open()
? "[" + ALIAS() + "]"
g.close()
g.mdi = .F.
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; ShowAlias("inside"); g.close()}
t.enabled = .T.
g.readModal()
ShowAlias("after")
CREATE TABLE crew (name CHAR(10))
g.mdi = .T.
g.view = "v.qbe"
ShowAlias("viewed")
g.open()
? SELECT("crew")

PROCEDURE ShowAlias(when)
? when, "[" + ALIAS() + "]"
RETURN
