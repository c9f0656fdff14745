* Icon texts: a keyword matches on at least its first four letters; a file
* that is missing raises 7, a library that cannot be loaded its load error
* with the library's name; an empty text takes the system's own icon. A
* refused text keeps the icon the form had.
PUBLIC f
f = NEW Form()
Attempt("f.icon = 'fil x.ico'")
Attempt("f.icon = 'file x.ico'")
? f.icon
Attempt("f.icon = '  FILENAME   x.ico '")
Attempt("f.icon = 'filename nosuch.ico'")
Attempt("f.icon = 'RESOURCE #5 nosuch.dll'")
Attempt("f.icon = 'resource #5'")
? f.icon
Attempt("f.icon = ''")
Attempt("f.background = 'nosuch.bmp'")
? "[" + f.background + "]"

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
