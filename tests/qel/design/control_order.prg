* The control-order dialog of a design window: Cancel puts the order back,
* OK keeps the rows as moved, and the saved source creates the controls in
* the new order. Each save keeps the fields whole (an EntryField's
* "function" member is no routine of the class).
SET DESIGN ON
MODIFY FORM order.wfm
f = TESTUI("designed")
* Row 2 (GAMMA) up one row, then Cancel: nothing changed.
TESTUI("command", f, 2614)
TESTUI("command", f, 2018)
ShowOrder("cancelled")
* Row 2 up twice: GAMMA comes first.
TESTUI("command", f, 2614)
TESTUI("command", f, 2018)
ShowOrder("moved")
* The texts shown and the names again: a change, the order as it was.
TESTUI("command", f, 2614)
TESTUI("command", f, 2018)
ShowOrder("shown")
f.close()

PROCEDURE ShowOrder(what)
   LOCAL h, s
   ?? what + ":"
   h = NEW File()
   h.open("order.wfm")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF "NEW " $ UPPER(s)
         ?? " " + LTRIM(s)
      ENDIF
   ENDDO
   h.close()
   ?
