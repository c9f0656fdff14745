* A window, its control and their form stay while the window handles a
* message. A key handler (run inside the key's message) that releases its
* own form goes on with the form's window alive; the window goes once the
* message is handled. Refcount leaves the holds out, however deeply the
* messages nest; an error thrown out of a handler gives its holds back.
f = NEW Form("F")
e = NEW EntryField(f, "E")
e.key = {|c, p| Closing(this, c)}
f.open()
? "open", Refcount(f), Refcount(e), TESTUI("holds"), TESTUI("formwindows")
f = NULL
e = NULL
TESTUI("keys", "x")
? "key handled", TESTUI("holds"), TESTUI("formwindows")

* valid runs while a click on a button takes the focus from the field: the
* button's press and the field's loss of focus are held, one inside the other.
g = NEW Form("G")
a = NEW EntryField(g, "A")
a.valid = {; Nested(this)}
b = NEW PushButton(g, "B")
b.top = 3
g.open()
? "before", Refcount(g), Refcount(a), TESTUI("holds")
TESTUI("keys", "y")
TESTUI("click", b)
g.release()
RELEASE g, a, b

* An error in the key handler leaves the message through its window: the
* hold is given back on the way out.
k = NEW Form("K")
t = NEW EntryField(k, "T")
t.key = {|c, p| Failing(c)}
k.open()
? "open", Refcount(k)
TRY
  TESTUI("keys", "z")
CATCH (Exception err)
  ? "caught", err.message
ENDTRY
? "after the error", TESTUI("holds"), Refcount(k)
k.release()
RELEASE k, t

* onClick runs once the click's messages are handled: a button that
* releases its own form there leaves no window behind.
h = NEW Form("H")
p = NEW PushButton(h, "P")
p.onClick = {; ? "click", TESTUI("holds"), TESTUI("formwindows"); form.release()}
h.open()
h = NULL
TESTUI("click", p)
p = NULL
? "click handled", TESTUI("holds"), TESTUI("formwindows")

FUNCTION Closing(field, c)
  ? "key", Refcount(field.form), Refcount(field), TESTUI("holds"), TESTUI("formwindows")
  field.form.release()
  ? "released", TESTUI("holds"), TESTUI("formwindows")
RETURN c

FUNCTION Failing(c)
  ? "key", TESTUI("holds")
  c = nosuchname + c
RETURN c

FUNCTION Nested(field)
  ? "valid", Refcount(field.form), Refcount(field), TESTUI("holds")
RETURN .T.
