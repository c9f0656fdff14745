* A run-time error inside a code block, a method or a constructor reaches
* the CATCH of the TRY around the call, after the frames it left; the
* object's protected members are hidden again afterwards.
b = {|v| v + undefinedname}
TRY
   ? b(1)
CATCH (Exception e)
   ? "block:", e.code, e.message
ENDTRY
o = NEW Thing()
TRY
   ? o.fail()
CATCH (Exception e)
   ? "method:", e.code
ENDTRY
TRY
   q = NEW Broken()
CATCH (Exception e)
   ? "constructor:", e.code, TYPE("q")
ENDTRY
? o.ok()
TRY
   ? o.secret
CATCH (Exception e)
   ? "still protected:", e.code
ENDTRY
r = NEW Thing()
? r.ok()

CLASS Thing
   PROTECT secret
   this.secret = 7
FUNCTION fail
   LOCAL c
   c = {|| this.secret / 0 + nosuch}
   RETURN c()
FUNCTION ok
   RETURN this.secret
ENDCLASS

CLASS Broken
   this.a = 1 + .T.
ENDCLASS
