* The test routine drives form windows: it pumps the queue, counts the
* bell, writes a form's window as PNG and compares two pictures (-1 when a
* file cannot be read), reads a pixel, answers the focus window's object,
* gives mouse input, and refuses a verb it does not know.
f = NEW Form("Shot")
f.metric = 6
f.move(0, 0, 120, 80)
f.open()
? TESTUI("pump"), TESTUI("beeps")
? TESTUI("snapshot", f, "a.png"), TESTUI("snapshot", f, "b.png")
? TESTUI("compare", "a.png", "b.png", 0), TESTUI("compare", "a.png", "nosuch.png", 0)
? TESTUI("focus") == f
? TESTUI("click", f, 10, 5), TESTUI("move", f)
* Keys are typed into the focus window, not into the keyboard buffer.
? TESTUI("keys", "ab{ENTER}{CTRL-S}"), INKEY()
f.close()
TRY
   ? TESTUI("fly")
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
