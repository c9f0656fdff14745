* A Text's picture and function codes format what it shows; a picture that
* begins with "@" hands its codes to function. Margins are kept in twips and
* read back in the form's metric; rotate holds 0 to 3; getTextExtent
* answers the width of a text in the form's metric.
PUBLIC f, t
f = NEW Form("Formats")
t = NEW Text(f)
t.picture = "@! XXX-XXX"
? "[" + t.picture + "]", "[" + t.function + "]"

t.picture = ""
t.function = "T"
? "[" + t.picture + "]", t.function
f.metric = 6
t.marginHorizontal = 15
t.marginVertical = 30
? t.marginHorizontal, t.marginVertical
f.metric = 1
? t.marginHorizontal, t.marginVertical
f.metric = 6
t.rotate = 1
? t.rotate
t.rotate = 3
? t.rotate
Attempt("t.rotate = 4")
Attempt("t.rotate = -1")
? t.rotate
t.rotate = 0
f.metric = 0
w1 = t.getTextExtent("abc")
w2 = t.getTextExtent("abcabc")
? w1 > 0, ROUND(w2 / w1, 1)
? t.getTextExtent("")
Attempt("t.getTextExtent()")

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
