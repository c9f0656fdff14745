* DEFINE makes an object of a class and sets its properties in one
* statement (a class of its own receives the parent and the name as
* constructor arguments); a failing clause leaves no variable behind. REDEFINE sets the
* properties of an object that exists.
DEFINE Object o CUSTOM x 5, y
? o.x, o.y
TRY
   DEFINE Object p PROPERTY nosuch 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TYPE("p")
TRY
   DEFINE NoSuchClass q
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   DEFINE Object r AT 1, 2
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
REDEFINE Object o PROPERTY x 7
? o.x
TRY
   REDEFINE Object nothere PROPERTY x 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
n = 3
TRY
   REDEFINE Object n PROPERTY x 1
CATCH (Exception e)
   ? e.code
ENDTRY
DEFINE Object holder
DEFINE Object child OF holder CUSTOM v "inner"
? holder.child.v
* A class of the program's own gets the parent (with OF) and the name.
DEFINE Thing t CUSTOM extra 1
? t.args, t.extra
DEFINE Thing part OF holder
? holder.part.args, holder.part.parentClass
TRY
   DEFINE Missing m OF holder
CATCH (Exception e)
   ? e.code, e.message
ENDTRY

CLASS Thing(a, b) OF Object
   this.args = LTRIM(STR(PCOUNT())) + ": " + IIF(PCOUNT() = 1, a, b)
   this.parentClass = IIF(PCOUNT() = 2, a.className, "")
ENDCLASS
