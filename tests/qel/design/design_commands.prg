SET DESIGN ON
* The Edit and Layout commands of a design window act on the selection of
* its surface (the form's metric is pixels, the grid 7 by 11).
MODIFY FORM board.wfm
f = TESTUI("designed")
* Select all takes the controls of the form itself, not the Container's.
TESTUI("command", f, 57642)
? "all:", TESTUI("selected", f)
* Align the three entry fields' right edges, then give them the widest width.
TESTUI("click", f, 380, 250)
TESTUI("click", f, 50, 50)
TESTUI("hold", "SHIFT", .T.)
TESTUI("click", f, 50, 95)
TESTUI("click", f, 220, 50)
TESTUI("hold", "SHIFT", .F.)
f.TWO.width = 40
TESTUI("command", f, 2581)
? "right:", f.ONE.left, f.TWO.left, f.THREE.left, f.TWO.width
TESTUI("command", f, 2590)
? "widest:", f.ONE.width, f.TWO.width, f.TWO.left
* ONE now lies under THREE, which a click hits (the later one). Copy
* THREE and paste it into the Container: a new control there, selected.
TESTUI("click", f, 380, 250)
TESTUI("click", f, 215, 50)
TESTUI("command", f, 57634)
? "paste enabled:", TESTUI("update", f, 57637)
TESTUI("click", f, 300, 215)
TESTUI("command", f, 57637)
? "pasted:", TESTUI("selected", f), f.BOX.THREE.left, f.BOX.THREE.top, f.THREE.left
* Delete the selected TWO: gone from the form, the next control selected.
TESTUI("click", f, 380, 250)
TESTUI("click", f, 245, 95)
TESTUI("command", f, 57632)
? "deleted:", TYPE("f.TWO"), TESTUI("selected", f)
* Pasted onto the form that holds its original: a second control under a
* name of its own, 10 pixels right and down of it, the original keeping
* its name and place.
TESTUI("click", f, 380, 250)
TESTUI("command", f, 57637)
? "again:", TESTUI("selected", f), f.ENTRYFIELD1.left, f.THREE.left, f.THREE == f.ENTRYFIELD1
* Undo takes the entries back newest first, the Edit menu naming each.
? "undo:", TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unpasted:", TYPE("f.ENTRYFIELD1"), TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "undeleted:", TYPE("f.TWO"), f.TWO.left, f.TWO.width, TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unpasted:", TYPE("f.BOX.THREE"), TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unsized:", f.ONE.width, f.TWO.width, TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unaligned:", f.ONE.left, f.TWO.left, f.THREE.left, TESTUI("undotext", f), TESTUI("update", f, 57643)
* Redone by hand, then saved: the pasted control is in the Container, the
* deleted one is gone.
TESTUI("click", f, 380, 250)
TESTUI("click", f, 50, 95)
TESTUI("command", f, 57632)
TESTUI("click", f, 300, 215)
TESTUI("command", f, 57637)
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO board.wfm ADDITIVE
h = NEW BoardForm()
? "saved:", TYPE("h.TWO"), TYPE("h.BOX.THREE"), TYPE("h.ENTRYFIELD1"), h.ONE.left, h.THREE.width
