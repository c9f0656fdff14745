* A Container and a control inside it, both still held by variables when
* their form goes: the form's release leaves them without it, and they go
* later without reaching the form that is gone (it crashed the run).
f = NEW Form("O")
c = NEW Container(f, "BOX")
e = NEW EntryField(c, "INNER")
f.release()
? "released"
e = NULL
c = NULL
? "inner and box gone"
g = NEW Form("P")
d = NEW Container(g, "BOX")
n = NEW Container(d, "NESTED")
x = NEW EntryField(n, "DEEP")
g.release()
RELEASE g
? "end"
