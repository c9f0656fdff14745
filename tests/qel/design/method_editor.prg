* A Designer's source in the method editor: editor() shows the design's
* text in a method editor, a method added there (command 4350) and typed
* into marks the source changed, reloadFromEditor() runs the edited class
* into a new designed object with the cursor kept, and save() writes the
* editor's methods into the design file, which runs them.
SET DATE AMERICAN
SET CENTURY OFF
f = NEW Form()
f.text = "Greeter"
d = NEW Designer(f, "greet.wfm")
? d.save()
? d.editor(), d.sourceChanged
* Below the form's properties (the cursor starts on the class line, where
* no method may go) a method is added and its body typed.
TESTUI("keys", "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}")
TESTUI("framecommand", 4350)
TESTUI("keys", "RETURN 6 * 7")
? d.sourceChanged
? d.reloadFromEditor(), d.sourceChanged
? d.object.text
? d.save()
ShowFile("greet.wfm")
SET PROCEDURE TO greet.wfm ADDITIVE
g = NEW GREETFORM()
? g.text, g.Method()

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
