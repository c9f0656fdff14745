* The drag members of controls: dragEffect (0 none, 1 copy, 2 move; another
* value raises 192 and keeps the old one), allowDrop on a Container and on
* the form, and drag(): .F. while dragEffect is 0, error 181 for a text
* over 260 characters.
f = NEW Form("Drags")
b = NEW Container(f, "box")
t = NEW TextLabel(f, "lbl")
p = NEW PushButton(f, "btn")
? b.dragEffect, t.dragEffect, p.dragEffect, b.allowDrop, f.allowDrop
b.dragEffect = 2
t.dragEffect = 1
TRY
   b.dragEffect = 3
CATCH (Exception e)
   ? e.code
ENDTRY
? b.dragEffect, t.dragEffect
b.allowDrop = .T.
f.allowDrop = .T.
? b.allowDrop, f.allowDrop
? p.drag("btn", "B")
TRY
   ? b.drag(REPLICATE("x", 261), "C")
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   ? b.drag("box", REPLICATE("y", 261))
CATCH (Exception e)
   ? e.code
ENDTRY
f.release()
