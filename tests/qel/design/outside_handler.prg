* An event linked to a method of another file: the inspector's event row
* asks whether to replace the link. No keeps it and opens that file's
* editor on the handler; Yes makes a handler in the form's own text and
* links the event to it.
SET PROCEDURE TO helper.prg ADDITIVE
SET DESIGN ON
MODIFY FORM club.wfm
f = TESTUI("designed")
TESTUI("command", f, 2105)
TESTUI("page", 1)
TESTUI("expandall", .T.)
? TESTUI("builder", "onOpen"), TESTUI("rowvalue", "onOpen")
? TESTUI("windows")
TESTUI("command", f, 2128)
? TESTUI("builder", "onOpen"), TESTUI("rowvalue", "onOpen")
? TESTUI("windows")
