* Control constructors check their arguments and need a parent with a
* control container; with no forms in this build every parent is refused
* with 293. Classes whose subsystem is missing say that the class does not
* exist.
x = NEW Object()
TRY
   t = NEW TextLabel()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   t = NEW TextLabel(x)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   t = NEW Rectangle("noform", "box")
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   t = NEW SpinBox(x, "s", 3)
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   t = NEW Slider(5)
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   f = NEW Ddelink(1)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TYPE("t"), Refcount(x)
