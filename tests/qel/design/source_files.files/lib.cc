* A class file
CLASS Other OF FORM CUSTOM
   this.text = "other"
ENDCLASS
