* Dates are typed as digits in the SET DATE order; a two-digit year falls
* in the century SET EPOCH gives it; a day that does not exist is refused
* with its message, and the field keeps the focus and its old value; a
* release, which cannot be refused, tells the message once. The message
* comes once for each attempt to leave the field within its form: another
* form taking the focus meanwhile is no such attempt, keeps its focus, and
* the field keeps the text it was given.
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
h = NEW Form()
d = NEW EntryField(h)
d.value = {12/31/99}
g = NEW EntryField(h)
g.value = "x"
h.open()
TESTUI("keys", "023099{TAB}")
? TESTUI("focus") == d
k = NEW Form()
other = NEW EntryField(k)
k.open()
? TESTUI("focus") == other
k.close()
? TESTUI("focus") == d, TESTUI("text", d)
TESTUI("keys", "{TAB}")
h.release()
? "released"
