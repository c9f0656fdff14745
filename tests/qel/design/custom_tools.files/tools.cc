** END HEADER -- control classes whose constructors do more than one thing
CLASS PairButton(parentObj, name) OF PUSHBUTTON(parentObj, name)
   this.text = "Pair"
   this.left = 5
   this.top = 4
   this.onDesignOpen = CLASS::OPENED
   this.partner = NEW Text(parentObj)
   this.partner.text = "partner"
   this.partner.left = 5
   this.partner.top = 40
   FUNCTION OPENED(placed)
      PUBLIC opened
      opened = placed
      RETURN
ENDCLASS

CLASS BrokenButton(parentObj, name) OF PUSHBUTTON(parentObj, name)
   this.text = "Broken"
   this.extra = NEW Text(parentObj)
   this.text = nosuchvalue
ENDCLASS
