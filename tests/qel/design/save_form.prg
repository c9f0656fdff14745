* A form built by a program and saved through a Designer is written as
* Qel source: the header that runs the form, the class with the form's
* changed properties, each control created under its path, then read back
* by the compiler with the same properties.
SET DATE AMERICAN
SET CENTURY OFF
f = NEW Form()
f.text = "Orders"
f.height = 12.5
f.top = 2
f.NAME1 = NEW EntryField(f)
f.NAME1.value = [say "hi" isn't it]
f.NAME1.left = 3
f.BOX1 = NEW Container(f)
f.BOX1.CHECK1 = NEW CheckBox(f.BOX1)
f.BOX1.CHECK1.text = "a&&b"
f.BOX1.CHECK1.value = .T.
d = NEW Designer(f, "orders.wfm")
? d.save(), d.unsaved
ShowFile("orders.wfm")
SET PROCEDURE TO orders.wfm ADDITIVE
g = NEW ORDERSFORM()
? g.text, g.height, g.top, g.NAME1.value, g.NAME1.left, g.BOX1.CHECK1.text, g.BOX1.CHECK1.value

* A design loaded from its file keeps the lines above its header marker
* and its methods; the event link is written as class::METHOD.
d = NEW Designer()
? d.loadObjectFromFile("panel.wfm")
d.object.text = "Panel 2"
d.object.GO.left = 4
? d.save()
ShowFile("panel.wfm")
CLOSE PROCEDURE panel.wfm
SET PROCEDURE TO panel.wfm ADDITIVE
p = NEW PanelForm()
? p.text, p.GO.text, p.GO.left
p.GO.onClick()

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
