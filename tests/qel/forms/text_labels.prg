* TextLabels on a form: the first text is the name with only its first
* letter upper-cased, the colours "BtnText/BtnFace"; the alignments keep
* their four values, the text takes any value's display text, and an open
* form fits a label made without a width to its text.
PUBLIC f, t, n, m
f = NEW Form("Labels")
t = NEW TextLabel(f)
n = NEW TextLabel(f, "CAPTION")
? t.className, t.name, t.text, n.text, t.colorNormal
? t.alignVertical, t.alignHorizontal, t.prefixEnable, t.width, t.height
t.alignVertical = 3
t.alignHorizontal = 2
Attempt("t.alignVertical = 4")
Attempt("t.alignHorizontal = -1")
? t.alignVertical, t.alignHorizontal
t.prefixEnable = .F.
? t.prefixEnable
t.text = 12
? t.text
t.text = .T.
? t.text
t.text = "Total &due"
? t.text
Attempt("x = NEW TextLabel()")
* getTextExtent answers characters of the form's font: "MMMM" is wider
* than "iiii", and twice the text twice as wide.
? t.getTextExtent("MMMM") > t.getTextExtent("iiii")
? ROUND(t.getTextExtent("abcabc") / t.getTextExtent("abc"), 2)
* Opened, the label made without a width is as wide as its text and 30
* pixels (the text's extent times the form's character width); one given
* a width keeps it.
f.metric = 6
n.width = 200
f.open()
? t.width > 30, ROUND((t.width - 30) / t.getTextExtent(t.text), 2)
? n.width
* One made on the open form gets its window, fitted, at once.
m = NEW TextLabel(f, "late")
? m.text, m.hWnd > 0, ROUND((m.width - 30) / m.getTextExtent(m.text), 2)
f.close()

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
