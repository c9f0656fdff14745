* A form opens, asks canClose before it closes, fires its open and close
* events, opens again, and answers as released after release().
PUBLIC f
f = NEW Form("Orders")
f.onOpen = {; ? "open"}
f.onClose = {; ? "close"}
f.canClose = {|| .F.}
x = f.open()
? x
x = f.close()
? x
f.canClose = {|| .T.}
x = f.close()
? x
? f.close()
? f.open(), f.hWnd <> 0
? f.close(), f.hWnd
? f.release()
TRY
   ? f.text
CATCH (Exception e)
   ? e.code
ENDTRY
* Geometry: width and height are the client size in the form's metric,
* read from the open window; the window state reads back as applied.
g = NEW Form("Sized")
g.metric = 6
g.move(10, 20, 300, 200)
g.open()
? g.left, g.top, g.width, g.height
g.width = 250
g.windowState = 2
? g.windowState
g.windowState = 0
? g.windowState, g.left, g.top, g.width, g.height
g.close()
* A top-level form without a task-bar button is owned by the hidden owner
* window while it is open.
g.mdi = .F.
g.showTaskBarButton = .F.
? g.hWndParent
g.open()
? g.hWndParent <> 0, g.hWnd <> 0, g.width, g.height
g.close()
? g.hWndParent
