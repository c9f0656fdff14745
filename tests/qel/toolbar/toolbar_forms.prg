* Bars on forms: a bar of MDI forms shows only while one of them is the
* active child; a bar attached to a form before its window exists comes
* with the window, and again with the next one.
a = NEW Form()
a.text = "A"
ea = NEW EntryField(a)
b = NEW Form()
b.text = "B"
c = NEW Form()
c.text = "C"
ec = NEW EntryField(c)
* Side by side, so that a click reaches the form it aims at.
a.metric = 6
a.move(0, 0, 200, 150)
b.metric = 6
b.move(210, 0, 200, 150)
c.metric = 6
c.move(420, 0, 200, 150)
tb = NEW ToolBar()
x = NEW ToolButton(tb)
x.bitmap = "filename red.bmp"
tb.attach(a)
tb.attach(b)
? "attached, nothing open", TESTUI("shown", tb)
a.open()
? "A active", TESTUI("shown", tb), tb.form == a
c.open()
? "C active", TESTUI("shown", tb)
b.open()
? "B active", TESTUI("shown", tb), tb.form == b
tb.visible = .F.
? "hidden by the program", TESTUI("shown", tb)
tb.visible = .T.
done = TESTUI("click", ec)
? "C again", TESTUI("shown", tb)
tb.visible = .T.
? "visible stored while C is active", TESTUI("shown", tb)
b.close()
done = TESTUI("click", ea)
? "A again", TESTUI("shown", tb)
tb.detach(a)
? "detached from A", TESTUI("shown", tb)
a.close()
c.close()
* A dialog-like form of its own: the bar is its child.
d = NEW Form()
d.mdi = .F.
d.text = "D"
tb2 = NEW ToolBar()
y = NEW ToolButton(tb2)
y.bitmap = "filename green.bmp"
tb2.attach(d)
? "before the window", TESTUI("shown", tb2)
d.open()
? "with the window", TESTUI("shown", tb2)
d.close()
? "closed", TESTUI("shown", tb2)
d.open()
? "opened again", TESTUI("shown", tb2)
d.close()
* A form that goes lets go of its bars.
e = NEW Form()
tb3 = NEW ToolBar()
tb3.attach(e)
e.open()
? "E", TESTUI("shown", tb3)
e.close()
release e
? "E gone", TESTUI("shown", tb3), tb3.form == NULL
* A picture's key colour (RGB 128, 0, 128) shows the button face.
k = NEW ToolBar()
kb = NEW ToolButton(k)
kb.bitmap = "filename key.bmp"
k.attach(_app.frameWin)
done = TESTUI("pump")
? "key colour", TESTUI("pixel", k, 8, 11) == TESTUI("pixel", k, 2, 2), TESTUI("pixel", k, 15, 11)
k.detach(_app.frameWin)
