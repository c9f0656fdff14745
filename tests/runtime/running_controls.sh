#!/usr/bin/env bash
# A built application's controls answer as on a running form: a NoteBook
# whose canSelChange answers false keeps its page, a TreeView whose
# canExpand answers false keeps its item closed, files dropped on an Image
# fire its drop event and leave its picture (allowDrop set before the form
# opened), and Shift+F2 in an entry field
# (with SET DESIGN on) is a key like any other: the form keeps running and
# no window is added. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > app.prg <<'PRG'
SET DESIGN ON
PUBLIC f, nb, tv, b, pic, e
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 400)
nb = NEW NoteBook(f, "book")
nb.move(10, 10, 300, 100)
nb.canSelChange = {|n|; ? "asked", n; return .F.}
tv = NEW TreeView(f, "tv")
tv.move(10, 120, 150, 150)
b = NEW TreeItem(tv, "b")
b1 = NEW TreeItem(b, "b1")
tv.canExpand = {|| .F.}
pic = NEW Image(f)
pic.left = 200
pic.top = 120
pic.width = 100
pic.height = 100
pic.allowDrop = .T.
pic.onDrop = {|x, y, kind, name|; ? "dropped", kind, name}
e = NEW EntryField(f)
e.move(200, 250, 100, 20)
PUBLIC t
f.open()
* The frame shows once the start-up program is over: the checks run then.
t = NEW Timer()
t.interval = 0.2
t.onTimer = {; t.enabled = .F.; Checks()}
t.enabled = .T.
PROCEDURE Checks
TESTUI("pump")
TESTUI("click", nb, 60, 10)
TESTUI("pump")
? "page", nb.curSel
b.select()
tv.setFocus()
done = TESTUI("keys", "{RIGHT}")
? "expanded", b.expanded
done = TESTUI("dropfiles", pic, "pic.bmp")
? "picture", "[" + pic.dataSource + "]"
windows = TESTUI("windows")
e.setFocus()
done = TESTUI("keys", "+{F2}")
TESTUI("pump")
? "still running", f.hWnd <> 0, TESTUI("windows") == windows
f.close()
PRG
printf 'COMPILE app\nBUILD app TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro
VORN_UI=headless VORN_TEST_UI=1 timeout 20 "$vornrun" myapp.exe > out 2> err
check "run" $'0|\nasked          2\npage          1\nexpanded false\ndropped F pic.bmp\npicture []\nstill running true true|' "$?|$(cat out)|$(cat err)"
exit $fail
