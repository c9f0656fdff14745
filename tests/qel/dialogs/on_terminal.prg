* Without a frame no dialog can be shown: the dialog functions stop with
* error 198 naming the dialog; SHELL(), GETDIRECTORY() and CHOOSEPRINTER()
* answer all the same.
TRY
  ? GETFILE()
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? PUTFILE("T")
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? GETCOLOR()
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? GETFONT()
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
? SHELL(), SHELL(.F.), SHELL(), SHELL(.T.)
? GETDIRECTORY("C:\tmp"), CHOOSEPRINTER()
