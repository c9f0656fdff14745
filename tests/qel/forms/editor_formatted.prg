* An Editor edits through the formatted-text view: the tags of its text
* format it and stay in its value as typing goes on; with evalTags off
* they show as characters, typed "<" and ">" included, and the value is
* that text. A key handler's answer replaces or drops the typed character.
* The font dialog puts its face, size and colour on the selection.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.move(10, 10, 200, 80)
e.value = "<b>bold</b> plain"
f.open()
TESTUI("keys", "{CTRL-END}!{CTRL-HOME}{RIGHT}o")
? e.value
e.evalTags = .F.
? e.value
TESTUI("keys", "{CTRL-END} <i>")
? e.value
e.evalTags = .T.
? e.value
e.value = "one" + CHR(13) + CHR(10) + "two"
e.key = {|n| IIF(n == ASC("a"), "A", n <> ASC("q"))}
TESTUI("keys", "{CTRL-END}aqz")
? e.value == "one" + CHR(13) + CHR(10) + "twoAz", e.lineNo, e.columnNo
e.key = NULL
e.value = "plain"
TESTUI("keys", "{CTRL-HOME}{SHIFT-END}")
TESTUI("command", 2748)
? e.value
f.close()
