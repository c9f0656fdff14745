* Run with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 (tool bars need the frame).
* A ToolBar of 30 picture buttons (cut from the palette strip of the language
* library) on the main frame: the milliseconds of
* one rebuild of its strip (an imageWidth store lays the buttons out
* again), the mean of 200.
tb = NEW ToolBar()
for i = 1 to 30
  b = NEW ToolButton(tb)
  b.bitmap = "resource 400 VORN_EN.DLL"
  b.bitmapWidth = 16
  b.bitmapOffset = (i - 1) * 16
  b.speedTip = "Button " + ltrim(str(i))
next
tb.attach(_app.frameWin)
t = SECONDS()
for i = 1 to 200
  tb.imageWidth = iif(i % 2 = 0, 16, 0)
next
? "rebuild", (SECONDS() - t) * 1000 / 200
tb.detach(_app.frameWin)
