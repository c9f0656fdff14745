* Saving into a file: a save that fails (the file became read-only) leaves
* the old file whole, is shown once and keeps the edited text, which the
* next leaving saves once the file may be written; a text that ends in a
* line break loses only that last CR LF.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.dataLink = "filename keep.txt"
e.onChange = {; ? "changed"}
x = NEW EntryField(f)
x.top = 100
f.open()
RUN chmod 444 keep.txt
TESTUI("keys", "new {TAB}")
? TESTUI("focus") == x, e.value
TESTUI("keys", "{SHIFT-TAB}{TAB}")
? TESTUI("focus") == x, e.value
RUN chmod 644 keep.txt
TESTUI("keys", "{SHIFT-TAB}{TAB}")
? TESTUI("focus") == x, e.value
e.dataLink = "filename lines.txt"
e.value = "a" + CHR(13) + CHR(10) + CHR(13) + CHR(10)
? LEN(e.value)
f.close()
