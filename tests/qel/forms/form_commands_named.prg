* CLOSE FORM closes an open form by its name, or the form a variable
* holds; CLOSE FORM WITH ends the innermost modal form with an answer;
* OPEN FORM opens a form object, at the control given as an object or by
* its name when one is given.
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

PUBLIC g
g = NEW Form("G")
e1 = NEW EntryField(g)
e1.name = "first"
e2 = NEW EntryField(g)
e2.name = "second"
e2.top = 3
OPEN FORM g, e2
? TESTUI("focus").name
g.close()
OPEN FORM g
? TESTUI("focus").name
g.close()
OPEN FORM g ON second
? TESTUI("focus").name
g.close()
TRY
   OPEN FORM g ON nothing
CATCH (Exception e)
   ? e.code, e.message
ENDTRY

PROCEDURE CloseWith
CLOSE FORM WITH 7
RETURN
