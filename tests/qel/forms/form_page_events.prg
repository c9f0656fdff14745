* Click handlers and captions on a saved HTML page: a PushButton whose
* onClick is a procedure calls it as "this.NAME()" from its tag, with a
* script that binds the page's function of that name to the element; "&&"
* in a caption is one "&" on the page (a TextLabel's too, unless its
* prefixEnable is off), a lone "<" is escaped, and a Container's colour
* string is a quoted value.
f = NEW Form("Events")
f.metric = 6
f.save = NEW PushButton(f)
f.save.text = "Save && &Close"
f.save.onClick = SaveIt
f.save.move(0, 0, 80, 20)
f.paid = NEW CheckBox(f)
f.paid.text = "R&&D < 5"
f.paid.move(0, 30, 80, 20)
f.cash = NEW RadioButton(f)
f.cash.text = "&Cash"
f.cash.move(90, 30, 80, 20)
f.mark = NEW TextLabel(f)
f.mark.text = "R&&D &Name"
f.mark.move(0, 110, 80, 20)
f.plain = NEW TextLabel(f)
f.plain.text = "R&&D &Name"
f.plain.prefixEnable = .F.
f.plain.move(90, 110, 80, 20)
f.box = NEW Container(f)
f.box.colorNormal = "W/B"
f.box.move(0, 60, 80, 40)
f.open()
? TESTUI("command", f, 2022)
h = FOPEN("events.htm")
DO WHILE .NOT. FEOF(h)
   ? FGETS(h)
ENDDO
FCLOSE(h)
f.close()

PROCEDURE SaveIt
RETURN
