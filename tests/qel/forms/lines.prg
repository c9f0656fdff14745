* Lines on a form: a new one is horizontal and 12 characters long with a
* solid pen of one pixel in "WindowText"; its end points stay as written,
* its pen keeps only the five styles and its width is checked on a running
* form.
PUBLIC f, l
f = NEW Form("Lines")
l = NEW Line(f)
? l.className, l.name, l.width, l.pen, l.colorNormal
? l.left, l.top, l.right, l.bottom
l.left = 10
l.right = 2
l.bottom = 4
? l.left, l.top, l.right, l.bottom
l.pen = 3
l.pen = 7
l.pen = -1
? l.pen
l.width = 3
Attempt("l.width = -1")
Attempt("l.width = 1000001")
l.width = 1000000
? l.width
l.colorNormal = "red"
? l.colorNormal
Attempt("l.colorNormal = 'nosuchcolour'")
? l.colorNormal
* A named Line, one in a Container, and the constructor's argument checks.
e2 = NEW Line(f, "edge")
? e2.name, e2.parent == f, e2.form == f
c = NEW Container(f)
inner = NEW Line(c)
? inner.parent == c, inner.form == f
Attempt("x = NEW Line()")
Attempt("x = NEW Line(f, 'a', 'b')")
l.release()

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
