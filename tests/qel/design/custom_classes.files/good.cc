// Makes a custom push button on parentObj that reads "Good".
CLASS GoodButton(parentObj) OF PUSHBUTTON(parentObj) CUSTOM
   this.text = "Good"
ENDCLASS
