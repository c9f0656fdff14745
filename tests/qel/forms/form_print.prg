* print() prints a form's pages after the print dialog: each page that
* holds printable controls, with the controls of that page and of page 0 at
* their places (a Container's inside it; a box with its tick when checked,
* a circle with its dot, a rounded button with its image, its key colour
* white, and its text); pages without printable controls are skipped and
* the form's page stays what it was. The pages go to the printer's spool
* folder under the form's title (read back in the check). Lines print
* with the other controls.
f = NEW Form("Boxes")
f.metric = 6
f.move(0, 0, 300, 200)
a = NEW CheckBox(f, "yes")
a.move(10, 10, 100, 24)
a.value = .T.
b = NEW CheckBox(f, "no")
b.move(10, 50, 100, 24)
r = NEW RadioButton(f, "pick")
r.move(150, 10, 100, 24)
p = NEW PushButton(f, "go")
p.move(150, 50, 80, 30)
p.upBitmap = "filename red.bmp"
k = NEW Container(f, "holder")
k.move(10, 100, 200, 40)
inner = NEW CheckBox(k, "inside")
inner.move(5, 5, 100, 24)
f.open()
? f.print()
f.close()
g = NEW Form("Pages")
g.metric = 6
g.move(0, 0, 300, 200)
one = NEW CheckBox(g, "opening")
three = NEW CheckBox(g, "third")
three.move(0, 40)
three.pageno = 3
all = NEW TextLabel(g, "everywhere")
all.move(0, 80)
all.pageno = 0
* A Line of every page prints too, at its place.
rule = NEW Line(g, "rule")
rule.left = 10
rule.right = 250
rule.top = 160
rule.bottom = 160
rule.pageno = 0
hidden = NEW CheckBox(g, "hidden")
hidden.move(0, 120)
hidden.printable = .F.
g.open()
? g.print(), g.pageno
g.close()
* A form that is not open prints too, under its own title.
h = NEW Form("Shut")
shut = NEW CheckBox(h, "closed")
? h.print()
