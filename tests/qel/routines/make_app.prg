* BUILD makes one application file of the runtime stub, the resources and an
* archive of the compiled files; make_app.check.py reads what it wrote.
COMPILE app
COMPILE lib
BUILD app, lib
? FILE("app.exe")
* A 16 x 16 icon of 16 colours travels as the archive's first file.
WriteFile("app.ico", W16(0) + W16(1) + W16(1) + CHR(16) + CHR(16) + CHR(16) + CHR(0) + W16(1) + W16(4) + W32(296) + W32(22) ;
   + W32(40) + W32(16) + W32(32) + W16(1) + W16(4) + REPLICATE(CHR(0), 24) + REPLICATE(CHR(7), 256))
BUILD app ICON app TO withicon
* A response file: the list ends at the second FILES line.
WriteFile("web.rsp", "* the web edition" + CHR(13) + CHR(10) + "FILES" + CHR(13) + CHR(10) + "app" + CHR(13) + CHR(10) ;
   + "lib" + CHR(13) + CHR(10) + "FILES" + CHR(13) + CHR(10) + "nosuch" + CHR(13) + CHR(10) ;
   + "WEBAPPLICATION TRUE" + CHR(13) + CHR(10) + "TO web" + CHR(13) + CHR(10))
BUILD FROM web.rsp
? FILE("web.exe")
? "errors:"
TRY
   BUILD app.prg TO broken
CATCH (Exception e)
   ShowError("BUILD app.prg TO broken", e)
ENDTRY
? FILE("broken.exe")
WriteFile("bad.ico", W16(0) + W16(2) + W16(0))
TRY
   BUILD app ICON bad TO bad
CATCH (Exception e)
   ShowError("BUILD app ICON bad TO bad", e)
ENDTRY
WriteFile("missing.rsp", "FILES" + CHR(13) + CHR(10) + "app" + CHR(13) + CHR(10) + "gone" + CHR(13) + CHR(10))
TRY
   BUILD FROM missing.rsp
CATCH (Exception e)
   ShowError("BUILD FROM missing.rsp", e)
ENDTRY
TRY
   BUILD FROM empty.rsp
CATCH (Exception e)
   ShowError("BUILD FROM empty.rsp", e)
ENDTRY
TRY
   BUILD FROM proj.prj TO x
CATCH (Exception e)
   ShowError("BUILD FROM proj.prj TO x", e)
ENDTRY

PROCEDURE ShowError(command, e)
   ? command, e.code, SUBSTR(e.message, RAT("\", e.message) + 1)
RETURN

FUNCTION W16(n)
RETURN CHR(n % 256) + CHR(INT(n / 256) % 256)

FUNCTION W32(n)
RETURN W16(n % 65536) + W16(INT(n / 65536))

PROCEDURE WriteFile(name, bytes)
   LOCAL h
   h = FCREATE(name)
   FWRITE(h, bytes)
   FCLOSE(h)
RETURN
