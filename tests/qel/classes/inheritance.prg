* CLASS ... OF a base class: the base constructor runs first with the
* arguments the class gives it; methods are overridden, SUPER:: and
* Base::method reach the base class's versions, also two levels down.
d = NEW Dog("Rex")
? d.name, d.legs, d.speak()
? d.describe()
? d.both()
a = NEW Animal("Cat")
? a.speak(), a.describe()
p = NEW Puppy("Bit")
? p.speak(), p.both(), p.legs

CLASS Animal(n)
   ? "Animal constructor", n
   this.name = n
   this.legs = 4
FUNCTION speak
   RETURN "..."
FUNCTION describe
   RETURN this.name + " says " + this.speak()
ENDCLASS

CLASS Dog(n) OF Animal(n)
   ? "Dog constructor"
FUNCTION speak
   RETURN "Woof"
FUNCTION both
   RETURN super::speak() + Animal::speak() + speak()
ENDCLASS

CLASS Puppy(n) OF Dog(n + "!")
   this.legs = this.legs - 0.5
FUNCTION speak
   RETURN "Yip " + super::speak()
ENDCLASS
