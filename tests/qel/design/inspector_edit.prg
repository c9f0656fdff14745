* Values typed into the inspector's rows: numbers, logicals, references
* evaluated with `form` bound to the control's form, events compiled as
* code blocks and unlinked by an empty text, writes the member refuses,
* type changes, recent texts, builders and the reset to the default.
SET DATE AMERICAN
f = NEW Form()
f.text = "Orders"
f.ENTRYFIELD1 = NEW EntryField(f)
f.PUSHBUTTON1 = NEW PushButton(f)
f.PUSHBUTTON1.text = "Go"
? TESTUI("inspector", f.PUSHBUTTON1)
? TESTUI("expandall", .T.)
* A write the member refuses shows the error and keeps the value.
? TESTUI("row", "pageno", "300"), f.PUSHBUTTON1.pageno
? TESTUI("row", "pageno", "abc"), TESTUI("row", "pageno", "99999999999"), f.PUSHBUTTON1.pageno
? TESTUI("row", "pageno", "3"), f.PUSHBUTTON1.pageno
* A reference by an object expression, `form` standing for the control's form.
? TESTUI("rowflags", "before")
? TESTUI("row", "before", "form.ENTRYFIELD1"), f.PUSHBUTTON1.before == f.ENTRYFIELD1
? TESTUI("rowflags", "before")
? TESTUI("row", "before", "form.nothing")
? TESTUI("row", "before", ""), TYPE("f.PUSHBUTTON1.before")
* Texts keep their recent entries, one for texts differing in case alone.
? TESTUI("row", "speedTip", "Abc"), TESTUI("row", "speedTip", "abc"), f.PUSHBUTTON1.speedTip
? TESTUI("rowflags", "speedTip")
?? TESTUI("dropdown", "speedTip", 512)
* A logical row's list and its type change to a number.
?? TESTUI("dropdown", "toggle", 128)
* Events: a text compiles as a code block; an empty one unlinks the handler.
? TESTUI("page", 1)
? TESTUI("rowflags", "onClick")
? TESTUI("row", "onClick", "{|| 1 + }"), TYPE("f.PUSHBUTTON1.onClick")
? TESTUI("row", "onClick", [{|| f.text = "clicked"}]), TYPE("f.PUSHBUTTON1.onClick")
? TESTUI("typechange", "onClick", "null"), TYPE("f.PUSHBUTTON1.onClick")
?? TESTUI("dropdown", "onClick", 256)
? TESTUI("row", "onClick", ""), TYPE("f.PUSHBUTTON1.onClick")
? TESTUI("page", 0)
* The long-text builder cancelled (no answer) leaves the row.
? TESTUI("builder", "speedTip"), f.PUSHBUTTON1.speedTip
* The reference button inspects the referenced object.
? TESTUI("row", "before", "form.ENTRYFIELD1")
? TESTUI("builder", "before"), TESTUI("history")
? TESTUI("back"), TESTUI("history")
* The reset to the default: not for a member without one, nor for a value
* that is not stored.
? TESTUI("row", "toggle", "true"), TESTUI("reset", "toggle"), f.PUSHBUTTON1.toggle
? TESTUI("inspector", f.ENTRYFIELD1)
? TESTUI("rowfacts", "colorNormal"), TESTUI("reset", "colorNormal")
? TESTUI("row", "colorNormal", "red/white"), TESTUI("rowfacts", "colorNormal")
? TESTUI("reset", "colorNormal"), TESTUI("rowvalue", "colorNormal"), f.ENTRYFIELD1.colorNormal
? TESTUI("inspector", f.PUSHBUTTON1)
* A number written as a string, and type changes of a string.
? TESTUI("typechange", "text", "numeric"), TYPE("f.PUSHBUTTON1.text")
? TESTUI("typechange", "text", "code block"), TYPE("f.PUSHBUTTON1.text")
? TESTUI("inspectorcaption")
* The inspector follows a Designer's selection while it is shown.
d = NEW Designer(f, "orders.wfm")
d.inspector = .T.
? d.inspector, TESTUI("inspectorcaption")
d.selection = f.ENTRYFIELD1
?? TESTUI("rowvalue", "value")
* A program's write shows in the row at once; a released object empties the list.
f.ENTRYFIELD1.value = "typed by the program"
? TESTUI("rowvalue", "value")
? TESTUI("history")
f.ENTRYFIELD1.release()
? LEN(TESTUI("rows")), TESTUI("history")
d.inspector = .F.
