* Form properties: each refused assignment raises its error and keeps the
* stored value; the frame-shaping ones are refused only while the form is
* open. A language-made form runs from its construction.
PUBLIC f, g, c
f = NEW Form("Orders")
f.metric = 6
Attempt("f.left = 40000")
? "left kept", f.left
Attempt("f.metric = 7")
? "metric kept", f.metric
Attempt("f.width = -1")
f.width = 0
? "width 0", f.width
Attempt("f.pageno = 300")
? "pageno kept", f.pageno
Attempt("f.popupMenu = NEW Object()")
Attempt("f.rowset = NEW Object()")
Attempt("f.activeControl = NEW Object()")
Attempt("f.move()")
Attempt("f.move(1, 2, 3, 4, 5)")
Attempt("f.print(1, 2)")
Attempt("f.scroll(1, 1)")
Attempt("f.view = REPLICATE('v', 279)")
* A view's name reaches the "Set View To" command only quoted: a name no
* quoting can hold builds no command.
PUBLIC cName
cName = "a'b" + CHR(34) + "c]"
Attempt("f.view = cName")
Attempt("f.view = 'nosuch.qbe'")
? "view kept", "[" + f.view + "]"
* A running form outside a designer keeps its design view; the library
* pointer reads back 0 when its cursor cannot be loaded.
f.designView = "other.qbe"
f.mousePointer = 13
? "designView kept", "[" + f.designView + "]", "pointer", f.mousePointer
Attempt("f.menuFile = 'nosuch'")
Attempt("f.helpFile = 'nosuch'")
Attempt("f.hWndParent = 5")
Attempt("g = NEW Form('a', 'b')")
Attempt("g = NEW Form('a', 'b', 'c')")
Attempt("g = NEW Form(.T.)")
* A number names the form by its digits.
g = NEW Form(12)
? "numbered", g.text
* Not open: stored for the next window.
f.mdi = .F.
f.smallTitle = .T.
f.showTaskBarButton = .F.
Attempt("f.hWndParent = 99999")
f.move(10, 20, 300, 200)
? "moved", f.left, f.top, f.width, f.height
* A window that is no form's own parent: refused only while open.
f.mdi = .T.
f.open()
Attempt("f.mdi = .F.")
Attempt("f.smallTitle = .F.")
Attempt("f.showTaskBarButton = .T.")
Attempt("f.metric = 0")
Attempt("f.hWndParent = 0")
? "open", f.mdi, f.smallTitle, f.showTaskBarButton
f.close()
f.mdi = .F.
? "closed", f.mdi
* Defaults of a new form.
? g.visible, g.escExit, g.sysMenu, g.moveable, g.sizeable, g.maximize, g.minimize, g.enabled
? g.pageno, g.refreshAlways, g.showSpeedTip, g.clientEdge, g.windowState, g.appSpeedBar, g.colorNormal
? g.className, g.hWnd, g.inDesign, TYPE("g.first"), g.pageCount(), g.scaleFontSize
* The records no class lists cannot be reached by name; SubForm has no
* Form-only members.
Attempt("? g.contextHelp")
s = NEW SubForm(g)
? s.className, TYPE("s.mdi"), TYPE("s.menuFile"), TYPE("s.visible")
* A fresh form is 40 x 16 characters at the top, centred in the main
* window; in another metric it reads the same place and size, also open.
h = NEW Form()
? "fresh", h.width, h.height, h.top, h.left
h.metric = 6
? "in pixels", h.width, h.height, h.top, h.left
h.open()
? "open", h.width, h.height, h.top, h.left
h.close()

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception e)
      ? cCode, e.code, e.message
   ENDTRY
RETURN
