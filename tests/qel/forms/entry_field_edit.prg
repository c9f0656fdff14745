* The edit commands an EntryField's window takes (the methods send them as
* the frame and the form do): cut and paste through the clipboard, undo
* back to the value last committed; and the function keys, which type the
* texts SET FUNCTION gave them.
f = NEW Form()
a = NEW EntryField(f)
a.value = "hello world"
b = NEW EntryField(f)
f.open()
TESTUI("keys", "{HOME}{SHIFT-RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}{SHIFT-RIGHT}")
a.cut()
? "[" + TRIM(a.value) + "]"
TESTUI("keys", "{END}")
a.paste()
? "[" + TRIM(a.value) + "]"
* Nothing was committed: undo gives the value the field was made with.
a.undo()
? "[" + TRIM(a.value) + "]"
* After a commit undo goes back to the committed value.
TESTUI("keys", "{HOME}xyz{TAB}{TAB}q")
? "[" + TRIM(a.value) + "]"
a.undo()
? "[" + TRIM(a.value) + "]"
* Undo selected the whole text again (selectAll); without a selection cut
* changes nothing and beeps.
TESTUI("keys", "{HOME}")
beeps = TESTUI("beeps")
a.cut()
? "[" + TRIM(a.value) + "]", TESTUI("beeps") - beeps
* showMemoEditor opens the viewer of a memo value only: this text stays.
? a.showMemoEditor(.T.), a.showMemoEditor(.F.), TRIM(a.value)
* The function keys' texts are typed into the field as keys of their own,
* once the program waits for keys (here: when it has ended).
SET FUNCTION 2 TO "f2"
SET FUNCTION "CTRL-F3" TO "c3"
SET FUNCTION "SHIFT-F4" TO "s4"
SET FUNCTION 10 TO "10"
a.onKey = {|c, p| Took(c)}
TESTUI("keys", "{END}{F2}{CTRL-F3}{SHIFT-F4}{F10}")
? "typed later:"

FUNCTION Took(c)
?? CHR(c)
