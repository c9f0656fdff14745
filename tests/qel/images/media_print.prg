* A form's print() prints its Shapes (the figure filled with its colour,
* also for a form that was never opened) and its Images (the picture at
* the control's place, by its alignment). The pages go to the printer's
* spool folder under the forms' titles; the check reads their pixels.
f = NEW Form("Figures")
f.metric = 6
f.move(0, 0, 300, 200)
s = NEW Shape(f)
s.left = 20
s.top = 20
s.width = 200
s.height = 100
s.shapeStyle = 2
s.colorNormal = "black/blue"
? f.print()
g = NEW Form("Pictures")
g.metric = 6
g.move(0, 0, 300, 200)
i = NEW Image(g)
i.left = 10
i.top = 10
i.width = 240
i.height = 160
i.dataSource = "filename logo.bmp"
g.open()
? g.print()
g.close()
