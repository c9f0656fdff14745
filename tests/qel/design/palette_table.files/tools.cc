** END HEADER -- custom classes for the palettes
CLASS HiddenBtn(oParent) OF PushButton(oParent)
ENDCLASS
CLASS OddText(oParent) OF Text(oParent)
ENDCLASS
CLASS RepText(oParent) OF Text(oParent)
ENDCLASS
CLASS ToolBtn(oParent) OF PushButton(oParent)
ENDCLASS
CLASS DataBtn(oParent) OF PushButton(oParent)
ENDCLASS
CLASS ToolBtn2(oParent) OF PushButton(oParent)
ENDCLASS
CLASS NoFileBtn(oParent) OF PushButton(oParent)
ENDCLASS
CLASS PlainBtn(oParent) OF PushButton(oParent)
ENDCLASS
