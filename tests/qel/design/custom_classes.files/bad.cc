CLASS BadButton OF PUSHBUTTON CUSTOM
   this.text = (
