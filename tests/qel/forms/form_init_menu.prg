* A modal form refuses close() while its menu bar is opening (in the bar's
* onInitMenu), and a refused close() leaves readModal() nothing to answer.
PUBLIC f, t
f = NEW Form()
f.mdi = .F.
mb = NEW MenuBar(f)
mb.onInitMenu = {; QOut2("closed in onInitMenu", f.close())}
oFile = NEW Menu(mb, "&File")
oSave = NEW Menu(oFile, "save")
e = NEW EntryField(f)
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; TESTUI("keys", "{ALT-F}")}
t.enabled = .T.
? "modal", f.readModal()

PROCEDURE QOut2(a, b)
? a, b
RETURN
