* The ActiveX controls of the palette's list with a toolbox picture are
* tools of the form palette: one placed by a click is an ActiveX control
* of that class. A control without a picture is not offered.
SET DESIGN ON
MODIFY FORM pad.wfm
f = TESTUI("designed")
? "tool:", TESTUI("tool", "The tests' control")
? "no picture:", TESTUI("tool", "A control without a picture")
TESTUI("click", f, 70, 110)
b = TESTUI("selected", f)
o = f.&b
? "placed:", b, o.className, o.classId, o.description
* Command 2240 asks the selected ActiveX control to show its own
* properties (its verb -7).
TESTUI("command", f, 2240)
? "properties verb:", o.nativeObject.LastVerb
f.close()
