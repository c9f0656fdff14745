* The key event of an EntryField sees each typed character with the place
* it goes to and may refuse it or put another in its place; onKey follows
* with the character the field took.
f = NEW Form()
a = NEW EntryField(f)
a.value = SPACE(10)
b = NEW EntryField(f)
refuseDelete = .F.
f.open()
a.key = {|c, p| Answer(c, p)}
a.onKey = {|c, p| Taken(c, p)}
* "b" is refused, "c" becomes "A", "d" becomes the first letter of "xyz".
TESTUI("keys", "abcde")
? "[" + TRIM(a.value) + "]"
* A selection from 3 with the caret at 7: the key and onKey both report
* the selection's start (Ctrl+C copies and keeps it).
TESTUI("keys", "{HOME}{RIGHT}{RIGHT}{RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}{CTRL-C}")
* Delete is seen as 127 and deletes; a handler answering .F. keeps the text.
TESTUI("keys", "{HOME}{DEL}")
? "[" + TRIM(a.value) + "]"
refuseDelete = .T.
TESTUI("keys", "{DEL}")
? "[" + TRIM(a.value) + "]"
refuseDelete = .F.
* Ctrl+Backspace is character 127 too: it deletes the word left of the
* caret and types nothing.
TESTUI("keys", "{END}{CTRL-BACKSPACE}")
? "[" + TRIM(a.value) + "]"
* Every key a field receives is the program's last key with its shift
* state (1 Shift, 2 Ctrl) above the virtual key.
TESTUI("keys", "{SHIFT-RIGHT}")
? TESTUI("lastkey")
TESTUI("keys", "{CTRL-HOME}")
? TESTUI("lastkey")
TESTUI("keys", "{LEFT}")
? TESTUI("lastkey")
* Alt (4) comes with the system keys.
TESTUI("keys", "{ALT-X}")
? TESTUI("lastkey")
f.close()

FUNCTION Answer(c, p)
? "key", c, p
DO CASE
CASE c = ASC("b")
   RETURN .F.
CASE c = ASC("c")
   RETURN 65
CASE c = ASC("d")
   RETURN "xyz"
CASE c = 127 .AND. refuseDelete
   RETURN .F.
ENDCASE
RETURN .T.

FUNCTION Taken(c, p)
?? " onKey", c, p
RETURN .T.
