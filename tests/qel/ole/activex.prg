* An ActiveX control on a form: the class named by its ProgID or class id,
* its registered name, its members through nativeObject, its state as
* text kept for the next control, its events while the form has a window.
f = NEW Form()
a = NEW ActiveX(f)
? a.className, "[" + a.classId + "]", "[" + a.description + "]", "[" + a.state + "]"
a.classId = "Vorn.TestControl"
? a.classId, a.description
a.nativeObject.Caption = "x"
? a.nativeObject.Caption, a.nativeObject.UserMode
s = a.state
? s
* The state given before the class id comes back in the new control.
b = NEW ActiveX(f)
b.state = s
b.classId = "{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A13}"
? b.nativeObject.Caption, b.description
* A shorter state cuts the bytes kept: nothing of the longer one follows.
b.nativeObject.Caption = "longer text"
? LEN(b.state)
b.nativeObject.Caption = "ab"
? b.state
* Texts that are no state are not kept: the last good one is.
e = NEW ActiveX(f)
e.state = s
e.state = "BCB"
e.state = "BBBBA!"
e.classId = "Vorn.TestControl"
? e.nativeObject.Caption
* The bytes 0xFF and 0x5A (one UTF-16 unit of the caption) as letters.
g = NEW ActiveX(f)
g.state = "BCBBQQGL"
g.classId = "Vorn.TestControl"
? LEN(g.nativeObject.Caption), g.state
* A class without persistence has no state; neither class id nor ProgID
* clears all three; a class served by another process gives no control.
c = NEW ActiveX(f)
c.classId = "Vorn.TestAuto"
? c.description, "[" + c.state + "]"
texts = {"no such thing", "{not-a-guid}", "Vorn.OtherProcess"}
FOR i = 1 TO ALEN(texts)
   c.classId = texts[i]
   ? "[" + c.classId + "]", "[" + c.description + "]"
NEXT
TRY
   ? c.nativeObject.Caption
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   a.nativeObject = 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* Events run their handler only while the form has a window.
PUBLIC heard
heard = ""
a.nativeObject.Clicked = {|t| Heard(t)}
a.nativeObject.Click()
? "[" + heard + "]"
f.open()
* The controls draw themselves (a frame around white) at the form's
* corner; without a control the grey placeholder.
c.left = 30
done = TESTUI("pump")
? TESTUI("pixel", f, 0, 0), TESTUI("pixel", f, 5, 5), TESTUI("pixel", c, 5, 5)
a.nativeObject.Click()
? "[" + heard + "]"
* Made on a running form: in user mode.
d = NEW ActiveX(f)
d.classId = "Vorn.TestControl"
? d.nativeObject.UserMode, a.nativeObject.UserMode
f.close()
a.nativeObject.Click()
? "[" + heard + "]"

FUNCTION Heard(t)
   heard = heard + "clicked " + t + ";"
RETURN .T.
