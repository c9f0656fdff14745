CLASS Base
   this.kind = "base"
ENDCLASS
