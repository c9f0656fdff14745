** A custom form class that others rest on: its own button and colour.
CLASS BaseForm OF FORM CUSTOM
   this.metric = 6
   this.colorNormal = "BtnFace"
   this.OKBUTTON = NEW PushButton(this)
   this.OKBUTTON.left = 200
   this.OKBUTTON.top = 150
   this.OKBUTTON.text = "OK"
ENDCLASS
