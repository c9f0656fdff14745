* CLOSE FORMS closes every open form, from the last opened; a form whose
* canClose refuses stays open.
PUBLIC a, b, c
a = NEW Form("A")
a.onClose = {; ? "close A"}
b = NEW Form("B")
b.onClose = {; ? "close B"}
c = NEW Form("C")
c.canClose = {|| .F.}
a.open()
c.open()
b.open()
CLOSE FORMS
? a.hWnd, b.hWnd, c.hWnd <> 0
c.canClose = {|| .T.}
CLOSE FORMS
? c.hWnd

* Forms left open when the program ends go with the frame.
PUBLIC y, z
y = NEW Form("Y")
y.open()
z = NEW Form("Z")
z.mdi = .F.
z.open()
? "left open"
