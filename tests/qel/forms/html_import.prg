* A form written as an HTML page (the form window's command 2022) and read
* back into a new form (command 2023): controls of the same kinds at the
* same places and widths, in pixels.
f = new Form()
f.metric = 6
f.width = 400
f.height = 200
t = new Text(f)
t.text = "Name"
t.left = 10
t.top = 10
t.width = 80
e = new EntryField(f)
e.left = 100
e.top = 10
e.width = 150
c = new CheckBox(f)
c.text = "Member"
c.left = 10
c.top = 50
c.width = 90
b = new PushButton(f)
b.text = "Send"
b.left = 100
b.top = 90
b.width = 70
f.open()
TESTUI("command", f, 2022)
f.close()
* The new form works in pixels already: an open form keeps its metric.
g = new Form()
g.metric = 6
g.open()
? "import enabled:", TESTUI("update", g, 2023)
TESTUI("command", g, 2023)
? "metric", g.metric
* The page's blank spacing cells come back as Texts of a blank; the rest
* are the four controls.
n = 0
FOR i = 1 TO g.elements.size
   o = g.elements[i]
   IF o.className == "TEXT" .AND. o.text == " "
      n = n + 1
   ELSE
      ? o.className, o.left, o.top, o.width
   ENDIF
NEXT
? n, "blank cells"
? "the button:", g.elements["Send"].text, "the check box:", g.elements["CHECKBOX1"].text
g.close()
* A list without SIZE becomes a ComboBox whose options are the literal
* array of its options and whose value is the selected one; a list with a
* SIZE makes no control.
k = new Form()
k.metric = 6
k.open()
TESTUI("command", k, 2023)
FOR i = 1 TO k.elements.size
   o = k.elements[i]
   ? o.className, o.left
   IF o.className == "COMBOBOX"
      ? " ", o.dataSource, "|" + o.value + "|"
   ENDIF
NEXT
k.close()
