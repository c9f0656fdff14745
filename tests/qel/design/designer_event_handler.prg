* The inspector's event row of a Designer's design opens the design's
* method editor on a new handler, linked at once, that the keys fill;
* save() writes both, and the saved class runs the handler.
SET DATE AMERICAN
f = NEW Form()
f.text = "Greeter"
f.GO = NEW PushButton(f)
b = f.GO
b.text = "Go"
d = NEW Designer(f, "greet.wfm")
? d.save()
d.inspector = .T.
d.selection = b
TESTUI("page", 1)
TESTUI("expandall", .T.)
? TESTUI("builder", "onClick"), TESTUI("rowvalue", "onClick")
TESTUI("keys", "? 'going', this.text")
? TESTUI("windows")
? d.save()
h = NEW File()
h.open("greet.wfm")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "onClick" $ s .OR. "function" $ LOWER(s) .OR. "going" $ s
      ? "|" + s
   ENDIF
ENDDO
h.close()
SET PROCEDURE TO greet.wfm ADDITIVE
g = NEW greetForm()
g.GO.onClick()
