CLASS FirstForm OF FORM CUSTOM
   this.text = "First"
ENDCLASS
CLASS SecondForm OF FORM CUSTOM
   this.text = "Second"
ENDCLASS
