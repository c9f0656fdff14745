* Dates are typed as digits in the SET DATE order; a two-digit year falls
* in the century SET EPOCH gives it; a day that does not exist is refused
* with its message, and the field keeps the focus and its old value; a
* release, which cannot be refused, tells the message once.
SET DATE AMERICAN
SET CENTURY OFF
SET EPOCH TO 1950
SET CONFIRM ON
f = NEW Form()
d = NEW EntryField(f)
d.value = {12/31/99}
g = NEW EntryField(f)
g.value = {12/31/99}
f.open()
TESTUI("keys", "020149{TAB}")
TESTUI("keys", "020151{TAB}")
? DTOC(d.value), DTOC(g.value), YEAR(d.value), YEAR(g.value)
TESTUI("keys", "023099{TAB}")
? TESTUI("focus") == d, DTOC(d.value)
TESTUI("keys", "{CTRL-Y}{TAB}")
? TESTUI("focus") == g, EMPTY(d.value)
f.close()
f.open()
TESTUI("keys", "{CTRL-Y}023099")
f.release()
? "released"
