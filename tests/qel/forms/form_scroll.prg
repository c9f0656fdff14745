* scroll(left, top) moves the client view's origin, given in the form's
* metric, and the scroll offsets follow within the extent of the controls;
* a position before the start stops at 0, and a form without its window keeps offsets of 0. It takes exactly
* two arguments.
f = NEW Form()
f.metric = 6
f.scrollBar = 1
f.move(0, 0, 200, 150)
? f.scroll(10, 10), f.scrollHOffset, f.scrollVOffset
t = NEW Text(f)
t.text = "far"
t.move(300, 400, 50, 20)
f.open()
? f.scrollHOffset, f.scrollVOffset
? f.scroll(30, 40), f.scrollHOffset, f.scrollVOffset, t.left, t.top
? f.scroll(30, 40), f.scrollHOffset, f.scrollVOffset
? f.scroll(-5, 12), f.scrollHOffset, f.scrollVOffset
? f.scroll(5000, 5000), f.scrollHOffset, f.scrollVOffset
TRY
  f.scroll(1)
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  f.scroll(1, 2, 3)
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
f.close()
