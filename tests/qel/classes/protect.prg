* PROTECT hides members from code outside the class's methods: reading or
* setting them gives error 374; the methods use them freely.
o = NEW Account(10)
o.deposit(5)
? o.balance()
TRY
   ? o.bal
CATCH (Exception e)
   ? "read:", e.code
ENDTRY
TRY
   o.bal = 1000
CATCH (Exception e)
   ? "write:", e.code
ENDTRY
? o.balance(), o.owner

CLASS Account(start)
   this.bal = start
   this.owner = "me"
   PROTECT bal
FUNCTION deposit(k)
   this.bal = this.bal + k
FUNCTION balance
   RETURN this.bal
ENDCLASS
