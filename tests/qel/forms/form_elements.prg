* A form's elements array holds its named controls in control order, under
* the names of the form's properties that hold them (any case), and is made
* again on every read: a released control is gone from the next one.
f = NEW Form("Els")
f.lbl = NEW TextLabel(f)
f.box = NEW Container(f, "box")
f.btn = NEW PushButton(f)
inner = NEW Container(f.box, "inner")
e = f.elements
? e.size, e.parent == f
? e[1] == f.lbl, e["BOX"] == f.box, e["btn"] == f.btn
FOR i = 1 TO e.size
   ? i, e[i].name
NEXT
TRY
   ? e["INNER"].name
CATCH (Exception x)
   ? x.code
ENDTRY
f.box.release()
? f.elements.size, e.size
? f.elements[2].name
f.release()
