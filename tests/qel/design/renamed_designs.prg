* A design's new name reaches its method editor at once, and the method
* editor's text saved under another name makes that file the design's:
* for a Designer's design and for a form design window; Save in the
* method editor then saves the design under it (a form keeping its class,
* as Save As of the design window does).
SET DATE AMERICAN
f = NEW Form()
f.text = "Greeter"
d = NEW Designer(f, "greet.wfm")
? d.save(), d.editor(), TESTUI("windows")
d.fileName = "hello.wfm"
? TESTUI("windows")
TESTUI("framecommand", 2019)
? d.fileName, TESTUI("windows"), FILE("third.wfm")
TESTUI("framecommand", 2018)
? d.unsaved, "class thirdForm of FORM" $ FileText("third.wfm")
* A form design window.
SET DESIGN ON
MODIFY FORM orders.wfm
f = TESTUI("designed")
TESTUI("command", f, 2128)
TESTUI("command", f, 2019)
? TESTUI("windows")
TESTUI("command", f, 2128)
TESTUI("framecommand", 2019)
? TESTUI("windows")
TESTUI("framecommand", 2018)
? TESTUI("windows"), "class OrdersForm of FORM" $ FileText("fourth.wfm")

FUNCTION FileText(name)
   LOCAL h, s
   h = FOPEN(name)
   s = FREAD(h, 4000)
   FCLOSE(h)
   RETURN s
