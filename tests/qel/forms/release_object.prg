* RELEASE OBJECT of a control: it leaves its container (the Container's
* first is gone), the form's property that held it goes, and the variable
* that still refers to it reads a released object (281).
f = NEW Form("Rel")
f.metric = 6
f.b = NEW Container(f, "b")
f.b.move(0, 0, 200, 100)
c = NEW TextLabel(f.b, "c")
c.text = "kept"
f.lbl = NEW TextLabel(f, "lbl")
f.open()
? f.b.first == c, c.hWnd > 0
RELEASE OBJECT c
? f.b.first == NULL, TYPE("c")
TRY
   ? c.text
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
RELEASE OBJECT f.lbl
? TYPE("f.lbl"), f.elements.size
RELEASE OBJECT f
