* Hostile colour values on the colour properties of the form and of each
* control class: a bad text raises 302 (or is kept, for a colour read when
* painted) and the program always reaches its last line.
f = NEW Form("Colours")
DECLARE classes[11], values[11]
classes[1] = "Form"
classes[2] = "PushButton"
classes[3] = "CheckBox"
classes[4] = "RadioButton"
classes[5] = "EntryField"
classes[6] = "TextLabel"
classes[7] = "Text"
classes[8] = "Editor"
classes[9] = "Container"
classes[10] = "Line"
classes[11] = "SubForm"
values[1] = "0xG0"
values[2] = "0x-1"
values[3] = "0x"
values[4] = "0x123456789"
values[5] = "0xFFFFFFFFF0"
values[6] = ""
values[7] = REPLICATE("W", 70000)
values[8] = CHR(0)
values[9] = -1
values[10] = 1e300
values[11] = NULL
FOR c = 1 TO ALEN(classes)
  IF c = 1
    o = f
  ELSE
    cClass = classes[c]
    o = NEW &cClass.(f)
  ENDIF
  line = classes[c] + ":"
  FOR v = 1 TO ALEN(values)
    FOR p = 1 TO 2
      TRY
        IF p = 1
          o.colorNormal = values[v]
        ELSE
          o.colorHighLight = values[v]
        ENDIF
        line = line + " ok"
      CATCH (Exception e)
        line = line + " " + LTRIM(STR(e.code))
      ENDTRY
    NEXT
  NEXT
  ? line
NEXT
f.open()
f.close()
? "END"
