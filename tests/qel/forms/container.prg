* Containers on a form: made with only the form a Container is named once a
* name is needed, with a name at once; its common properties go through the
* control's aggregate, and refused values keep what was stored.
f = NEW Form("Orders")
c = NEW Container(f)
b = NEW Container(f, "box")
? c.className, b.name, c.name
? b.parent == f, b.form == f
? c.before == b, b.before == c
b.pageno = 3
TRY
   b.pageno = 300
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   b.name = REPLICATE("A", 34)
CATCH (Exception e)
   ? e.code
ENDTRY
? b.pageno, b.name
b.borderStyle = 7
b.mousePointer = 2
? b.borderStyle, b.mousePointer, b.expandable
* A Container holds Containers: first, parent, and enabled passed down
* with each child's own setting kept.
on = NEW Container(b, "on")
off = NEW Container(b, "off")
off.enabled = .F.
? b.first == on, on.parent == b, on.form == f
b.enabled = .F.
? on.enabled, off.enabled
b.enabled = .T.
? on.enabled, off.enabled
* move() writes the place in the form's metric and checks its arguments.
f.metric = 6
b.move(10, 20, 100, 50)
? b.left, b.top, b.width, b.height
b.move(5)
? b.left, b.top
TRY
   b.move()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   b.move(1, 2, 3, 4, 5)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* The tab order: before moves a control to another's place among the
* controls of its own container.
d = NEW Container(f, "d")
c.before = d
? c.before == b, d.before == c
TRY
   c.before = off
CATCH (Exception e)
   ? e.code
ENDTRY
? c.release(), TYPE("c.name")
