* A form drawn into a device context shows what the screen shows: the
* controls of the current page and of page 0 whose object is visible (a
* hidden one and one of another page are absent); drawn whole, the frame
* and caption come first, the controls within the client area. Four
* shapes: red on page 1, blue hidden, green on page 2, black on page 0.
f = NEW Form()
f.metric = 6
f.width = 300
f.height = 200
f.text = "Drawn"
a = NEW Shape(f)
a.left = 10
a.top = 10
a.width = 50
a.height = 30
a.colorNormal = "R/R"
a.pageNo = 1
b = NEW Shape(f)
b.left = 100
b.top = 10
b.width = 50
b.height = 30
b.colorNormal = "B/B"
b.visible = .F.
c = NEW Shape(f)
c.left = 200
c.top = 10
c.width = 50
c.height = 30
c.colorNormal = "G/G"
c.pageNo = 2
d = NEW Shape(f)
d.left = 10
d.top = 100
d.width = 50
d.height = 30
d.colorNormal = "N/N"
d.pageNo = 0
f.open()
? TESTUI("drawn", f, .F., 30, 20), TESTUI("drawn", f, .F., 120, 20), TESTUI("drawn", f, .F., 220, 20), TESTUI("drawn", f, .F., 30, 110)
f.pageNo = 2
? TESTUI("drawn", f, .F., 30, 20), TESTUI("drawn", f, .F., 120, 20), TESTUI("drawn", f, .F., 220, 20), TESTUI("drawn", f, .F., 30, 110)
? TESTUI("drawn", f, .T., 2, 2), TESTUI("drawn", f, .T., 40, 10), TESTUI("drawn", f, .T., 230, 50), TESTUI("drawn", f, .T., 40, 50)
f.close()
