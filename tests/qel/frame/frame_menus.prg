* The frame's menu commands: the standard tool bar's first button drops
* down the File menu (here its Print is chosen, with no document in front:
* the output window is printed); Window > Cascade and Tile place the
* documents: cascaded each lower and further right than the one before,
* tiled over the work area with the output window, the first of them: the
* output window and One in the first column, Two in the second.
? "printed through the first button"
SET PRINTER TO dropped.pdf
TESTUI("framecommand", 2016)
? TESTUI("status")
f = NEW Form("One")
f.mdi = .T.
f.open()
g = NEW Form("Two")
g.mdi = .T.
g.open()
TESTUI("framecommand", 57650)
? "cascaded", g.left > f.left, g.top > f.top
TESTUI("framecommand", 57652)
? "tiled", f.top > g.top, f.left < g.left, f.width == g.width
