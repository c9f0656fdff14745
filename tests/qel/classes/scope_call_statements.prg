* A base-class method called for its effect, as a statement of its own:
* SUPER::m(), Class::m() and CLASS::m() run the method and drop its value;
* the overriding method builds on the base one this way.
s = NEW Savings(200)
s.deposit(100)
? s.balance
s.report()
a = NEW Account(10)
a.deposit(5)
? a.balance

CLASS Account(start)
   this.balance = start
FUNCTION deposit(amount)
   this.balance = this.balance + amount
   RETURN this.balance
FUNCTION show(tag)
   ? tag, this.balance
   RETURN tag
ENDCLASS

CLASS Savings(start) OF Account(start)
FUNCTION deposit(amount)
   SUPER::deposit(amount)
   super::deposit(amount / 10)
   RETURN this.balance
FUNCTION show(tag)
   ? "savings", tag
   RETURN tag
FUNCTION report
   Account::show("base")
   CLASS::show("own")
   SUPER::show("super")
ENDCLASS
