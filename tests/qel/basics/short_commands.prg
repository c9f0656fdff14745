* CLOSE ALL closes File objects, low-level files and the alternate file;
* LOGOUT releases every variable; RELEASE OBJECT releases an object's
* members; SHOW OBJECT drops its value; DEFINE COLOR checks its components.
f = NEW File()
f.create("q.txt")
h = FCREATE("z.txt")
SET ALTERNATE TO alt.txt
SET ALTERNATE ON
? f.handle >= 0, SET("ALTERNATE")
CLOSE ALL
? f.handle, SET("ALTERNATE")
TRY
   FCLOSE(h)
CATCH (Exception e)
   ? e.code
ENDTRY
CLOSE ALL PERSISTENT
x = 1
LOGOUT
? TYPE("x"), TYPE("f")
o = NEW Object()
o.x = 5
SHOW OBJECT o
* SHOW alone does nothing; a word after it that SHOW does not know is an error.
SHOW
cmd = "SHOW o"
TRY
   &cmd
CATCH (Exception e)
   ? "SHOW o:", e.code
ENDTRY
RELEASE OBJECT o
TRY
   ? o.x
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   RELEASE OBJECT 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
DEFINE COLOR sky 135, 206, 235
DEFINE COLOR sky 1, 2, 3
TRY
   DEFINE COLOR bad 256, 0, 0
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   DEFINE COLOR bad 1, 2
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
INTDEBUG 1
? "goes on"
