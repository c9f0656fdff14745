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
f.close()
