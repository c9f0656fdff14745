* A form holding a ReportViewer prints the page the viewer shows, in the
* viewer's place on the paper: the printed page holds that picture.
SET PRINTER TO printed.pdf
f = NEW Form("Printed")
f.metric = 6
f.width = 400
f.height = 300
v = NEW ReportViewer(f)
v.left = 20
v.top = 20
v.width = 300
v.height = 200
r = NEW Report()
r.PageTemplate1 = NEW PageTemplate(r)
r.firstPageTemplate = r.PageTemplate1
r.PageTemplate1.Title = NEW Text(r.PageTemplate1)
r.PageTemplate1.Title.text = "Quarterly"
f.open()
v.ref = r
TESTUI("snapshot", f, "shown.png")
? f.print()
f.close()
SET PRINTER TO
