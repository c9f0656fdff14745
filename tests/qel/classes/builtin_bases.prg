* Classes built on built-in classes: an Exception subclass is thrown and
* caught by its own class and as an Exception; an Array subclass keeps its
* dimensions and elements.
TRY
   THROW NEW MyErr("bad thing")
CATCH (MyErr e)
   ? "caught", e.message, e.code, e.extra
ENDTRY
TRY
   THROW NEW MyErr("again")
CATCH (Exception e)
   ? "as exception", e.message
ENDTRY
a = NEW MyArr()
? a.size, a[2]
CLASS MyErr(m) OF Exception
   this.message = m
   this.code = 42
   this.extra = "x"
ENDCLASS
CLASS MyArr OF Array(3)
   this[2] = "two"
ENDCLASS
