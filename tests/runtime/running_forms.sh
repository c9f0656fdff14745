#!/usr/bin/env bash
# A built application's forms are running forms: DO of a form file runs its
# compiled file, from the archive or beside the application; a form's
# controls answer as on a running form from the moment the form exists (a
# negative width or a penWidth of 0 is error 192, a NoteBook's curSel
# outside its pages too); the control registry holds only the runtime's
# classes, while a program still makes any control. An error answered with
# Cancel ends the application, its open form closed, with exit status 1. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
DO f.wfm
DO g.wfm
f = NEW Form()
e = NEW EntryField(f)
s = NEW Shape(f)
b = NEW PushButton(f)
n = NEW NoteBook(f)
n.dataSource = 'ARRAY {"a", "b"}'
Attempt("width", {; e.width = -1}, {|| e.width})
Attempt("pen", {; s.penWidth = 0}, {|| s.penWidth})
Attempt("curSel", {; n.curSel = 5}, {|| n.curSel})
? "button", b.className
f.open()
? "open", f.hWnd <> 0
? undefinedThing
? "not reached"
PROCEDURE Attempt(what, doIt, valueOf)
TRY
  doIt()
  ? what, valueOf()
CATCH (exception x)
  ? what + " error", x.code, valueOf()
ENDTRY
PRG
printf '? "form file from the archive"\n' > f.wfm
printf '? "form file beside the application"\n' > g.wfm
printf 'COMPILE app\nCOMPILE f.wfm\nCOMPILE g.wfm\nBUILD app, f.wfo TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro f.wfm f.wfo g.wfm
: > answers.txt
(cd other && VORN_ANSWERS="$dir/answers.txt" VORN_UI=headless timeout 20 "$vornrun" ../myapp.exe > ../out 2> ../err)
check "run" $'1|\nform file from the archive\nform file beside the application\nwidth error        192          8.00\npen error        192          1\ncurSel error        192          1\nbutton PUSHBUTTON\nopen true|dialog: Program Alert: Variable undefined:  UNDEFINEDTHING File: app.pro Procedure: APP Line: 15 -> cancel' "$?|$(cat out)|$(cat answers.txt err)"
exit $fail
