* The Container's constructor checks its arguments and finds its parent's
* control container: a text names an open form window (blanks cut, case
* ignored), an object must hold controls.
x = NEW Object()
TRY
   c = NEW Container()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   c = NEW Container("  orders ")
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   c = NEW Container(x, "box")
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   c = NEW Container(x, "box", 3)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* An error inside WITH leaves no deferred state behind: the next block
* runs as the first.
WITH (x)
   TRY
      c = NEW Container(5)
   CATCH (Exception e)
      ? e.code
   ENDTRY
ENDWITH
WITH (x)
   y = 1
ENDWITH
? TYPE("c"), Refcount(x)
