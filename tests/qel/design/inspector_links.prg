* The event link dialogs of the source editor, answered by answers.txt.
f = NEW LinkForm()
f.name = "orders"
* The form and its controls by name; each event marked by what it holds: a
* code block 663, a method 664, a routine the class does not hold 665.
? TESTUI("eventglyphs", f, 1)
? TESTUI("eventglyphs", f, 2)
* A double click on an event confirms it; OK takes the selected one; Cancel 0.
? TESTUI("eventlink", f)
? TESTUI("eventlink", f, "Method Touched")
? TESTUI("eventlink", f)
* Help: without a caption 1017, with one 1018, unlinking 1019.
? TESTUI("eventlink", f), TESTUI("lasthelp")
? TESTUI("eventlink", f, "Method Touched"), TESTUI("lasthelp")
* Unlinking: nothing chosen answers OK with every flag 0; the chosen ones
* get 1; Cancel 0.
? TESTUI("unlinkevents", "onClick|onGotFocus|onLostFocus", "Events of Touched")
? TESTUI("unlinkevents", "onClick|onGotFocus|onLostFocus", "Events of Touched")
? TESTUI("unlinkevents", "onClick|onGotFocus|onLostFocus", ""), TESTUI("lasthelp")

CLASS LinkForm OF Form
  this.EF = NEW EntryField(this)
  this.EF.name = "EF"
  this.PB = NEW PushButton(this)
  this.PB.name = "PB"
  this.PB.onClick = {|| .T.}
  this.EF.onGotFocus = CLASS::TOUCHED
  this.EF.onLostFocus = Outside
  FUNCTION Touched
    RETURN .T.
ENDCLASS
FUNCTION Outside
  RETURN .T.
