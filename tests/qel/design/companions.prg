SET DESIGN ON
* Data components on a design window are shown by companions: an icon with
* the component's name under it. Each reads: caption, width, height, the
* icon's and the caption's offsets, control kind, and the top-left corner.
MODIFY FORM data.wfm
f = TESTUI("designed")
* A long name is cut to 10 characters and "..."; the icon is centred over
* a wider caption, a narrower caption under the icon.
? "long:", TESTUI("companion", f.CUSTOMERSQUERY)
? "short:", TESTUI("companion", f.Q)
? "kinds:", TESTUI("companion", f.S), "|", TESTUI("companion", f.D1)
* Painted: grey, the icon at its offset, the caption's ink under it
* (leftmost and rightmost inked column of the caption band).
TESTUI("pump")
? "pixels:", TESTUI("companion", f.CUSTOMERSQUERY, 5, 5), TESTUI("companion", f.CUSTOMERSQUERY, 23, 6), TESTUI("companion", f.Q, 5, 6)
? "ink:", InkColumns(f.CUSTOMERSQUERY, 65), InkColumns(f.Q, 28)
* The whole picture against its golden: the three kinds of icon, a cut
* caption, a short one and the unplaced one at the corner.
TESTUI("snapshot", f, "icons.png")
nDiffer = TESTUI("compare", "icons.png", "golden_companions.png", 16)
? "picture:", iif(nDiffer >= 0 .AND. nDiffer <= 200, "as expected", "differs " + ltrim(str(nDiffer)))
* Never placed: at -1 pixel on both axes.
? "unplaced:", TESTUI("companion", f.QUERY1), f.QUERY1.left, f.QUERY1.top
* Clicked, it is selected like a control; dragged, its left and top follow.
TESTUI("click", f, 150, 130)
? "selected:", TESTUI("selected", f), TESTUI("designer", f, "inspected") == f.Q
TESTUI("down", f, 150, 130)
TESTUI("advance", 650)
TESTUI("move", f, 150, 130)
TESTUI("move", f, 178, 163)
TESTUI("up", f, 178, 163)
? "moved:", f.Q.left, f.Q.top, TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "unmoved:", f.Q.left, f.Q.top
* Assigned, the companion goes there.
f.Q.left = 280
? "assigned:", TESTUI("companion", f.Q)
* The Query tool: QUERY1 and QUERY2 are there, so QUERY3, bound to the
* form's Session and to its Database of that session, and the form's rowset
* as the form had none.
TESTUI("tool", "Query")
TESTUI("click", f, 280, 220)
? "query:", TESTUI("selected", f), f.QUERY3.session == f.S, f.QUERY3.database == f.D2, f.rowset == f.QUERY3.rowset
? "placed:", f.QUERY3.left, f.QUERY3.top, TESTUI("undotext", f)
* A StoredProc is bound the same way and never becomes the rowset.
TESTUI("tool", "StoredProc")
TESTUI("click", f, 350, 220)
? "storedproc:", TESTUI("selected", f), f.STOREDPROC1.session == f.S, f.STOREDPROC1.database == f.D2, f.rowset == f.QUERY3.rowset
? "storedproc icon:", TESTUI("companion", f.STOREDPROC1)
* Deleted, the component leaves the form, and the form's rowset with it;
* its undo brings the component and its companion back, and the form's
* rowset with them.
TESTUI("click", f, 290, 230)
TESTUI("command", f, 57632)
? "deleted:", TYPE("f.QUERY3"), f.rowset == NULL, TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "undeleted:", TYPE("f.QUERY3"), f.QUERY3.left, f.QUERY3.top, LEFT(TESTUI("companion", f.QUERY3), 6), f.rowset == f.QUERY3.rowset
* A data module file dropped on the form is loaded into it and shown there.
TESTUI("dropat", f, 20, 250, "mod.dmd")
TESTUI("pump")
? "module:", TYPE("f.MODMODULE"), TESTUI("companion", f.MODMODULE), TESTUI("selected", f)
* Deleted with two Texts, the component goes first; the undo makes it
* again under its own name and the Texts with it, and an earlier move of a
* Text then moves the Text made again.
TESTUI("click", f, 110, 282)
TESTUI("keys", "{RIGHT}")
? "t1 moved:", f.T1.left
TESTUI("click", f, 290, 135)
TESTUI("hold", "SHIFT", .T.)
TESTUI("click", f, 117, 282)
TESTUI("click", f, 210, 282)
TESTUI("hold", "SHIFT", .F.)
? "three:", TESTUI("selected", f)
TESTUI("command", f, 57632)
? "all gone:", TYPE("f.Q"), TYPE("f.T1"), TYPE("f.T2"), TESTUI("undotext", f)
TESTUI("command", f, 57643)
? "all back:", TYPE("f.Q"), TYPE("f.T1"), TYPE("f.T2"), f.Q.left, f.Q.top, LEFT(TESTUI("companion", f.Q), 1)
TESTUI("command", f, 57643)
? "move undone:", f.T1.left, f.T2.left, f.Q.left
* A placed component goes again with its undo, and only it.
TESTUI("tool", "Session")
TESTUI("click", f, 350, 270)
? "session:", TESTUI("selected", f), LEFT(TESTUI("companion", f.SESSION1), 8)
TESTUI("command", f, 57643)
? "unmade:", TYPE("f.SESSION1"), TYPE("f.S"), TYPE("f.QUERY3")
* Saved, the file keeps the places.
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO data.wfm ADDITIVE
g = NEW DataForm()
? "saved:", g.Q.left, g.Q.top, g.QUERY3.left, g.QUERY3.top, g.QUERY1.left, g.rowset == g.QUERY3.rowset
* On a form in character units the place is in characters: the companion
* sits at the pixels of (10, 2) (points given in characters too); moved
* by the keys it writes characters again.
MODIFY FORM chars.wfm
h = TESTUI("designed")
? "chars:", SUBSTR(TESTUI("companion", h.Q), 16), h.metric
TESTUI("click", h, 11, 3)
TESTUI("keys", "{RIGHT}")
TESTUI("keys", "{DOWN}")
? "nudged:", h.Q.left, h.Q.top, SUBSTR(TESTUI("companion", h.Q), 16)
TESTUI("command", h, 2018)
h.close()
SET PROCEDURE TO chars.wfm ADDITIVE
k = NEW CharsForm()
? "saved chars:", k.Q.left, k.Q.top

FUNCTION InkColumns(component, width)
   local x, y, first, last
   first = -1
   last = -1
   for y = 28 to 37
      for x = 0 to width - 1
         if TESTUI("companion", (component), (x), (y)) <> "192,192,192"
            first = iif(first < 0 .or. x < first, x, first)
            last = max(last, x)
         endif
      next
   next
   return ltrim(str(first)) + "-" + ltrim(str(last))
