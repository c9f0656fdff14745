* Text controls on a form: the first text is the name with its first letter
* upper-cased, 12 characters wide and 1 high in "BtnText/BtnFace"; alignment
* holds 0 to 11 and reads back from the two alignments; a code block text
* is kept as code and evaluated when the control is drawn.
PUBLIC f, t, n, nCalls
f = NEW Form("Texts")
t = NEW Text(f)
n = NEW Text(f, "TITLE")
? t.className, t.name, t.text, n.text, t.colorNormal
? t.width, t.height, t.wrap, t.prefixEnable, t.alignment
Attempt("t.alignment = 12")
Attempt("t.alignment = -1")
? t.alignment, t.alignVertical, t.alignHorizontal
t.alignment = 10
? t.alignment, t.alignVertical, t.alignHorizontal
t.alignVertical = 1
? t.alignment
t.alignment = 5
t.alignVertical = 3
t.alignHorizontal = 3
? t.alignment
t.wrap = .F.
t.prefixEnable = .F.
? t.wrap, t.prefixEnable
* The spacings: leading and tracking in the form's metric, the two limits
* as they are; negative values are refused and change nothing.
f.metric = 6
t.leading = 2
t.tracking = 3
t.trackJustifyThreshold = 40
Attempt("t.leading = -1")
Attempt("t.trackJustifyThreshold = -1")
Attempt("t.verticalJustifyLimit = -0.5")
? t.leading, t.tracking, t.trackJustifyThreshold, t.verticalJustifyLimit
f.metric = 0
t.text = 12
? t.text
Attempt("x = NEW Text()")
* On an open form writing a code text draws it at once, which evaluates it.
nCalls = 0
f.open()
n.text = {|| Counted()}
? TYPE("n.text"), nCalls
* The block read back is n's own; stored again it holds no reference to n
* and still runs for it.
n.text = n.text
? TYPE("n.text"), nCalls
f.close()

FUNCTION Counted
   nCalls = nCalls + 1
RETURN "run " + LTRIM(STR(nCalls))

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
