* A program's own tool bar on the main frame: defaults, the strip of
* button pictures (one 23-pixel button per 16-pixel picture, a picture cut
* from a wide bitmap), clicks that fire onClick, two-state buttons, a
* separator set while a click runs, and the attach and detach errors.
tb = NEW ToolBar()
? tb.visible, tb.flat, tb.vertical, tb.sizeable, tb.floating, tb.left, tb.top, tb.imageWidth, tb.imageHeight, tb.form == NULL
red = NEW ToolButton(tb)
? red.twoState, red.enabled, red.visible, red.separator, red.checked, red.parent == tb
* vertical is stored only while sizeable is off.
tb.vertical = .F.
? tb.vertical
tb.sizeable = .F.
tb.vertical = .F.
? tb.vertical
red.bitmap = "filename red.bmp"
green = NEW ToolButton(tb, "green")
green.bitmap = "filename green.bmp"
? tb.green == green
blue = NEW ToolButton(tb)
blue.bitmap = "filename blue.bmp"
second = NEW ToolButton(tb)
second.bitmap = "filename wide.bmp"
second.bitmapOffset = 16
second.bitmapWidth = 16
red.onClick = {; ? "red clicked", this.checked}
green.onClick = {; ? "green clicked", this.checked}
blue.onClick = {; ? "blue clicked"; this.separator = .T.}
? TESTUI("class", tb)
tb.attach(_app.frameWin)
? TESTUI("class", tb)
? px(11, 11), px(34, 11), px(57, 11), px(80, 11)
* A button whose twoState was never stored is a push button; stored, it
* keeps its check state.
done = TESTUI("click", tb, 11, 11)
done = TESTUI("click", tb, 11, 11)
green.twoState = .T.
done = TESTUI("click", tb, 34, 11)
? green.checked
done = TESTUI("click", tb, 34, 11)
? green.checked
* The separator set inside the click lays the strip out again: the
* picture cut from the wide bitmap moves to the third place.
done = TESTUI("click", tb, 57, 11)
? "after", px(57, 11)
* Tips come from speedTip, stored before or after the layout; a text
* stored after the layout shows under the picture.
red.speedTip = "Red one"
? "tips", TESTUI("tip", tb, 0), TESTUI("tip", tb, 1) == ""
green.speedTip = "Green one"
? "tip stored after", TESTUI("tip", tb, 1)
h0 = TESTUI("pump")
red.text = "Red"
? "text", red.text
* Floating: left and top are the floating frame's place, stored or moved;
* docking keeps the last place; the title is the bar's text.
tb.left = 300
tb.top = 200
tb.text = "Colours"
tb.floating = .T.
? "floating", tb.floating, tb.left, tb.top
tb.left = 320
? "moved", tb.left, tb.top
tb.floating = .F.
? "docked", tb.floating, tb.left, tb.top
try
  tb.attach(_app.frameWin)
catch (exception e)
  ? "twice", e.code
endtry
f = NEW Form()
try
  tb.attach(f)
catch (exception e)
  ? "frame bar to a form", e.code
endtry
tb.detach(_app.frameWin)
try
  tb.detach(_app.frameWin)
catch (exception e)
  ? "not on the frame", e.code
endtry
* Forms: a bar held by one form is no other non-MDI form's.
f.mdi = .F.
g = NEW Form()
g.mdi = .F.
tb2 = NEW ToolBar()
tb2.attach(f)
try
  tb2.attach(f)
catch (exception e)
  ? "twice on a form", e.code
endtry
try
  tb2.attach(g)
catch (exception e)
  ? "held by another form", e.code
endtry
try
  tb2.detach(g)
catch (exception e)
  ? "not on that form", e.code
endtry
tb2.detach(f)
? tb2.form == NULL
try
  tb2.attach(5)
catch (exception e)
  ? "no target", e.code
endtry
try
  x = NEW ToolBar(1)
catch (exception e)
  ? e.code, e.message
endtry
try
  x = NEW ToolButton()
catch (exception e)
  ? e.code, e.message
endtry
try
  x = NEW ToolButton(5)
catch (exception e)
  ? e.code
endtry

function px(x, y)
  local done
  done = TESTUI("pump")
  return TESTUI("pixel", tb, x, y)
