* EntryFields on a form: a new field shows its name, its members keep
* their defaults and limits, and a value typed into it is read back as a
* value of the type it had.
f = NEW Form()
a = NEW EntryField(f)
b = NEW EntryField(f, "ENTRYFIELD1")
? a.value, b.value, a.className
? a.maxLength, a.validErrorMsg + "|", a.colorDisabled, a.selectAll, a.picture == ""
b.maxLength = 5000
? b.maxLength
b.maxLength = 0
? b.maxLength
TRY
   a.colorDisabled = "nosuchcolour/Window"
CATCH (Exception e)
   ? e.code, a.colorDisabled
ENDTRY
TRY
   c = NEW EntryField()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
a.value = "abc"
b.picture = "999.99"
b.value = 12.5
? b.value, b.picture
f.open()
? TESTUI("focus") == a
* Typing replaces the selected text; leaving commits it and fires onChange.
a.onChange = {; ? "changed to", TRIM(this.value)}
TESTUI("keys", "xyz")
? TRIM(a.value), TESTUI("focus") == a
TESTUI("keys", "{TAB}")
? TESTUI("focus") == b
* Numbers are typed from the right; with SET CONFIRM OFF a full field
* moves on by itself, with SET CONFIRM ON it stays.
TESTUI("keys", "7{TAB}")
? b.value, TESTUI("focus") == a
SET CONFIRM OFF
TESTUI("keys", "{TAB}")
TESTUI("keys", "123")
? b.value, TESTUI("focus") == a
SET CONFIRM ON
TESTUI("keys", "{TAB}")
TESTUI("keys", "543")
? b.value, TESTUI("focus") == b
* Left at the start leaves for the previous control.
TESTUI("keys", "{HOME}{LEFT}")
? b.value, TESTUI("focus") == a
* A logical under a character picture reads what was typed as the
* language writes logicals, leading blanks and point included.
a.value = .F.
a.picture = "XXX"
a.onChange = NULL
TESTUI("keys", "{HOME}{DEL}{DEL}{DEL}.T.{TAB}")
v1 = a.value
TESTUI("keys", "{SHIFT-TAB}{HOME}{DEL}{DEL}{DEL}.F.{TAB}")
v2 = a.value
TESTUI("keys", "{SHIFT-TAB}{HOME}{DEL}{DEL}{DEL} Y{TAB}")
? v1, v2, a.value
f.close()
