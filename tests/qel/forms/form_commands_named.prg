* CLOSE FORM closes an open form by its name, or the form a variable
* holds; CLOSE FORM WITH ends the innermost modal form with an answer;
* OPEN FORM opens a form object.
PUBLIC a, b, t, x
a = NEW Form("A")
a.onClose = {; ? "close A"}
b = NEW Form("B")
b.onClose = {; ? "close B"}
a.open()
b.open()
CLOSE FORM A
? a.hWnd, b.hWnd <> 0
x = b
b = 0
CLOSE FORM x
? x.hWnd
TRY
   CLOSE FORM nosuch
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   OPEN FORM 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
OPEN FORM a
? a.hWnd <> 0
a.close()
* CLOSE FORM WITH value: readModal answers the value.
a.mdi = .F.
e = NEW EntryField(a)
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; CloseWith()}
t.enabled = .T.
? a.readModal()
TRY
   CLOSE FORM WITH 3
CATCH (Exception e)
   ? e.code
ENDTRY

PROCEDURE CloseWith
CLOSE FORM WITH 7
RETURN
