* An Editor shows a missing file as an empty text and never makes it by
* showing it: not when bound, not when its window is made again, not when
* a shown file is removed from the disk meanwhile (the text then shows
* empty). Only a save makes the file, with the text typed.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.move(0, 0, 200, 80)
x = NEW EntryField(f)
x.top = 100
e.dataLink = "filename none.txt"
f.open()
f.close()
f.open()
? "never there:", "[" + e.value + "]", e.modify, FILE("none.txt")
RUN printf 'kept' > gone.txt
e.dataLink = "filename gone.txt"
? "shown:", e.value
RUN rm gone.txt
f.close()
f.open()
f.close()
f.open()
? "removed:", "[" + e.value + "]", FILE("gone.txt")
e.setFocus()
TESTUI("keys", "typed{TAB}")
? "saved:", FILE("gone.txt"), e.value
f.close()
