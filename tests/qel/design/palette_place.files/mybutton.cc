** END HEADER -- a control class of a program's own
CLASS MyButton(parentObj, name) OF PUSHBUTTON(parentObj, name)
   this.text = "Mine"
   this.width = 77
ENDCLASS
