* A ListBox's current item and selection: curSel counts from 1 (0 for an
* empty list), onSelChange fires once for a move and never for the item
* that is current already, typing a letter moves to the next item that
* begins with it, and with multiple on selected() gives the selected
* items' texts in the order they were selected.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
f.lb = NEW ListBox(f)
f.lb.move(10, 10, 200, 200)
? f.lb.curSel, LISTCOUNT(f.lb)
f.lb.curSel = 3
? f.lb.curSel, f.lb.value == ""
aColours = {"red", "Cyan", "blue", "cobalt", "green", "coral"}
f.lb.dataSource = "array aColours"
f.lb.onSelChange = {; ? "  selChange", this.curSel, this.value}
f.open()
* onSelChange is posted: its handler runs when messages are next pumped.
? "current", f.lb.curSel, f.lb.value
f.lb.curSel = 1
? "again, nothing fired"
f.lb.curSel = 5
done = TESTUI("pump")
* Typing: the next item beginning with the letter, either case, wrapping.
done = TESTUI("keys", "c")
done = TESTUI("keys", "C")
done = TESTUI("keys", "c")
done = TESTUI("keys", "c")
? "typed c four times:", f.lb.value
done = TESTUI("keys", "z")
? "z changes nothing:", f.lb.value
done = TESTUI("keys", "{ENTER}")
? "Enter:", f.lb.curSel
* The arrow keys move too.
f.lb.setFocus()
done = TESTUI("keys", "{DOWN}")
? "Down:", f.lb.curSel, f.lb.value
* A click on the second row.
done = TESTUI("click", f.lb, 20, 37)
? "click:", f.lb.curSel
TRY
   f.lb.value = "x"
CATCH (Exception e)
   ? "value:", e.code, e.message
ENDTRY
? LISTSELECTED(f.lb, 2), LISTSELECTED(f.lb)
TRY
   ? LISTCOUNT(5)
CATCH (Exception e)
   ? "LISTCOUNT(5):", e.code
ENDTRY
TRY
   ? LISTCOUNT(f)
CATCH (Exception e)
   ? "LISTCOUNT(form):", e.code
ENDTRY
* multiple: selected() is the selected texts in selection order.
f.lb.onSelChange = NULL
f.lb.multiple = .T.
f.lb.curSel = 4
a = f.lb.selected()
? "multiple:", ALEN(a), a[1]
? "selected(4):", f.lb.selected(4), "selected(3):", f.lb.selected(3) == ""
? LISTSELECTED(f.lb, 4)
TRY
   a = f.lb.selected(1, 2)
CATCH (Exception e)
   ? "selected(1, 2):", e.code, e.message
ENDTRY
* Past the last item: no current item, no value.
f.lb.multiple = .F.
f.lb.curSel = 40
? "past the end:", f.lb.value == "", LISTSELECTED(f.lb, 1) == ""
f.close()
