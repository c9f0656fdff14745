* A RETURN without a value in constructor code ends the constructor and
* still hands the new object to NEW, also from inside a TRY with FINALLY.
o = NEW Early(.T.)
? TYPE("o"), o.a
o = NEW Early(.F.)
? o.a
t = NEW Guarded()
? t.a

CLASS Early(stop)
   this.a = 1
   IF stop
      RETURN
   ENDIF
   this.a = 2
ENDCLASS

CLASS Guarded
   this.a = 1
   TRY
      RETURN
   FINALLY
      this.a = 3
   ENDTRY
   this.a = 4
ENDCLASS
