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
