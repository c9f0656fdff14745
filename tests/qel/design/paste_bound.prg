SET DESIGN ON
* Copy, paste and undo of controls bound to a field of the form's query:
* the pasted and the re-created source reach the field through FORM.
CREATE TABLE people (NAME CHAR(20))
USE people
APPEND BLANK
REPLACE NAME WITH "Ann"
USE
MODIFY FORM bound.wfm
f = TESTUI("designed")
TESTUI("click", f, 25, 25)
TESTUI("command", f, 57634)
* Into the Container: bound to the same field.
TESTUI("click", f, 300, 215)
TESTUI("command", f, 57637)
? "inside:", TESTUI("selected", f), f.BOX.E.dataLink == f.Q.rowset.fields["NAME"], f.BOX.E.value
* Onto the form beside its original: moved 10 pixels right and down.
TESTUI("click", f, 380, 280)
TESTUI("command", f, 57637)
s = TESTUI("selected", f)
? "beside:", s, f.&s..left, f.&s..top, f.E.left, f.E.top, f.&s..dataLink == f.E.dataLink
TESTUI("command", f, 57643)
? "unpasted:", TYPE("f." + s), TYPE("f.E")
* A deleted bound control comes back bound.
TESTUI("click", f, 25, 25)
TESTUI("command", f, 57632)
? "deleted:", TYPE("f.E")
TESTUI("command", f, 57643)
? "undeleted:", TYPE("f.E"), f.E.dataLink == f.Q.rowset.fields["NAME"], f.E.value
* A control placed with a tool goes again with its undo, and only it.
TESTUI("tool", "CheckBox")
TESTUI("click", f, 30, 200)
? "placed:", TESTUI("selected", f), TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unplaced:", TYPE("f.CHECKBOX1"), TYPE("f.E"), TYPE("f.BOX.E"), TESTUI("undotext", f)
f.close()
