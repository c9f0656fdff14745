* The builders behind the inspector's buttons, answered by the script in
* answers.txt: a handler edited as parameters and lines, a long text, a
* colour and a shortcut come back into their rows; GETTZCOLOR runs the
* colour builder from a program.
f = NEW Form()
f.PB = NEW PushButton(f)
f.EF = NEW EntryField(f)
d = NEW Designer(f, "orders.wfm")
d.inspector = .T.
d.selection = f.PB
* The handler opens as one statement a line; OK compiles the parameters
* and the body typed over two lines into one statement list.
? TESTUI("page", 1)
? TESTUI("expandall", .T.)
? TESTUI("row", "onClick", [{;IF f.text = "a";f.text = "b";ENDIF}])
? TESTUI("builder", "onClick"), TESTUI("rowvalue", "onClick"), TYPE("f.PB.onClick")
* A body that does not compile keeps the builder open; Cancel then leaves the row.
? TESTUI("builder", "onClick"), TESTUI("rowvalue", "onClick")
? TESTUI("page", 0)
? TESTUI("expandall", .T.)
* The long text.
? TESTUI("builder", "speedTip"), f.PB.speedTip
* A colour: the foreground typed, the background kept.
d.selection = f.EF
? TESTUI("row", "colorNormal", "R/G")
? TESTUI("builder", "colorNormal"), f.EF.colorNormal
* Cancelled: nothing changes.
? TESTUI("builder", "colorNormal"), f.EF.colorNormal
d.inspector = .F.
* GETTZCOLOR answers the upper-cased text after the dialog, or what the
* dialog made of it.
? GETTZCOLOR("w+/b")
? GETTZCOLOR("r/g")
* An invalid colour text is refused before any dialog.
TRY
  ? GETTZCOLOR("Q/W")
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
