* THIS written bare as an argument passes the method's object: to a
* FUNCTION with declared parameters, to PARAMETERS, by DO ... WITH, through
* a second routine; the method's THIS is the same object afterwards.
o = NEW Walker()
o.tag = "w1"
? o.viaFunction(), o.viaParameters(), o.viaDo(), o.tag
? o.chain(3), o.tag
? "end"

CLASS Walker
  this.tag = ""
  this.count = 0
  FUNCTION viaFunction
    RETURN TagOf(this) + "/" + this.tag
  FUNCTION viaParameters
    RETURN TagByName(this)
  FUNCTION viaDo
    DO Bump WITH this
    RETURN this.count
  FUNCTION chain(n)
    IF n = 0
      RETURN this.tag
    ENDIF
    RETURN Again(this, n)
ENDCLASS

FUNCTION TagOf(obj)
RETURN obj.tag

FUNCTION TagByName
PARAMETERS obj
RETURN obj.tag + TYPE("obj")

PROCEDURE Bump
PARAMETERS obj
obj.count = obj.count + 1

FUNCTION Again(obj, n)
obj.tag = obj.tag + LTRIM(STR(n))
RETURN obj.chain(n - 1)
