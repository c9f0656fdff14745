* The bitmap texts of a push button: a file with a count of two reads back
* with its full path; a bad count, an unknown kind, a bitmap no library
* holds, a library that cannot be read and a file of no known format each
* raise their error and keep the text the button had.
f = NEW Form()
p = NEW PushButton(f)
p.upBitmap = "  FileName:2   up.bmp  "
? "[" + LEFT(p.upBitmap, 11) + "]", RIGHT(p.upBitmap, 7), LEN(p.upBitmap) > 20
p.downBitmap = "filename up.bmp"
p.downBitmap = ""
? p.downBitmap == ""
cases = {"filename:3 up.bmp", "other x", "resource 9999", "resource 100 nosuch.dll", "filename junk.bmp"}
FOR i = 1 TO ALEN(cases)
   TRY
      p.upBitmap = cases[i]
   CATCH (Exception e)
      ? e.code, RIGHT(RTRIM(e.message), IIF(e.code == 187, 9, 20))
   ENDTRY
NEXT
? RIGHT(p.upBitmap, 7)
f.open()
p.upBitmap = ""
? p.upBitmap == ""
f.close()
