* className and baseClassName on every object: the class and the built-in
* class it rests on, read-only.
o = NEW Object()
? o.className, o.baseClassName, o.classname
o.x = 1
? o.x, o.className
f = NEW Foo()
? f.className, f.baseClassName
b = NEW Bar()
? b.className, b.baseClassName
g = NEW OnArray()
? g.className, g.baseClassName
? NEW Array().className, NEW Date().className, NEW String("s").className
? NEW AssocArray().baseClassName, NEW Math().className, NEW Exception().className
TRY
   o.className = "Other"
CATCH (Exception e)
   ? "assign className:", e.code, e.message
ENDTRY
TRY
   f.baseClassName = "Other"
CATCH (Exception e)
   ? "assign baseClassName:", e.code, e.message
ENDTRY
? f.className

CLASS Foo
   this.y = 2
ENDCLASS

CLASS Bar OF Foo
ENDCLASS

CLASS OnArray OF Array
ENDCLASS
