* The ActiveX control's classId builder runs the chooser of the registered
* controls: a class without a "Control" key and one named like a class id
* are not listed; the control chosen takes its natural size and is added
* to the palette's list once; cancelled, nothing changes; run again, the
* chooser starts on the control's class.
f = NEW Form()
f.AX = NEW ActiveX(f)
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.AX
? TESTUI("expandall", .T.)
FOR n = 1 TO 5
   TESTUI("builder", "classId")
   ? n, "[" + f.AX.classId + "]", "[" + f.AX.description + "]", f.AX.width, f.AX.height
NEXT
? f.AX.nativeObject.UserMode
d.inspector = .F.
