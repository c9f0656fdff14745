* A Designer designs a form, data module, report or menu in code. Made
* empty it has no object and no file; the design file's extension follows
* the object's class kind and the custom flag; an object that cannot be
* designed is refused with a box and the old one stays; a design is loaded
* from its source file (errors 185, 7 and 11; a file that does not compile
* gives a box and false); editor() opens the design's source in the
* method editor.
d = NEW Designer()
? d.object == NULL, "[" + d.filename + "]", d.save(), d.update(), d.unsaved, d.sourceChanged, d.inspector
d.custom = .T.
d.filename = "x"
? d.filename, d.unsaved
d.unsaved = .F.
? d.unsaved, d.sourceChanged, d.reloadFromEditor()
d.filename = ""
? "[" + d.filename + "]"
f = NEW Form("Orders")
d.object = f
? d.object.text, d.selection.text, d.update(), d.unsaved
d.filename = "y"
? d.filename
d.custom = .F.
d.filename = "z"
? d.filename
d.filename = "w.txt"
? d.filename
* Released and plain objects are refused; the form stays.
g = NEW Form("Gone")
g.release()
d.object = g
? d.object.text
d.object = NEW Object()
? d.object.text
d.object = NULL
? d.object == NULL, "[" + d.filename + "]"
Attempt("load empty", {|| d.loadObjectFromFile("")})
Attempt("load missing", {|| d.loadObjectFromFile("nofile.wfm")})
Attempt("load without classes", {|| d.loadObjectFromFile("plain.prg")})
Attempt("load broken", {|| d.loadObjectFromFile("broken.wfm")})
Attempt("load failing constructor", {|| d.loadObjectFromFile("failing.wfm")})
SET TALK ON
Attempt("load orders", {|| d.loadObjectFromFile("orders.wfm")})
? d.object.className, d.object.text, d.object.lines(), d.filename, d.unsaved, d.custom
* The constructor ran with TALK off; it is back on afterwards.
? d.object.talk, SET("TALK")
SET TALK OFF
* A design of the untitled class keeps the class of the design it replaces.
? d.loadObjectFromFile("untitled.wfm"), d.object.className, d.object.text
* A data module is designed as a form is: its design file is a .dmd.
? d.loadObjectFromFile("sales.dmd"), d.object.className, d.object.tag, d.filename
d.filename = "sales2"
? d.filename
* The selection is the designed object until another is chosen; NULL clears it.
? d.selection.className
d.selection = NULL
? d.selection == NULL, d.object.className
* Hiding the property inspector is no change; shown, it follows the Designer.
d.inspector = .F.
? d.inspector
TRY
   d.inspector = .T.
   ? "inspector:", d.inspector
   d.inspector = .F.
CATCH (Exception e)
   ? "inspector:", e.code, e.message
ENDTRY
Attempt("editor", {|| d.editor()})
Attempt("save", {|| d.save()})
? d.isInherited(NULL), d.isInherited(NEW Container(f, "BOX"))
e = NEW Designer(f, "orders2")
? e.filename, e.object.text
* Made with an object it cannot design, a Designer says why and has none.
e = NEW Designer(NEW Object(), "plain")
? e.object == NULL, e.filename
? "the program goes on after each caught error"

PROCEDURE Attempt(label, block)
   TRY
      ? label, block()
   CATCH (Exception e)
      ? label + ":", e.code, e.message
   ENDTRY
RETURN
