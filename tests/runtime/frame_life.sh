#!/usr/bin/env bash
# A built application in the runtime's frame (VORN_UI=headless, and x11
# under an Xvfb of its own when one is installed): a program that opens a
# modeless form keeps vornrun running until the form closes, one that opens
# nothing ends right after its start, QUIT ends it, an error in the start-up
# program fails the run; the frame shows while a form inside it is open; the application's own settings file (its name with
# ".INI") is the one read; a damaged application file shows string 30056
# through the modal-answer log and ends with exit status 1, and with
# TAZRA_SUPPRESS_STARTUP_DIALOGS set shows nothing and still logs the error.
# Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > form.prg <<'PRG'
PARAMETERS word
SET ALTERNATE TO trace
SET ALTERNATE ON
? "start", word
PUBLIC f, t
f = NEW Form()
f.text = "Alive"
f.open()
t = NEW Timer()
t.interval = 0.2
t.onTimer = {; ? "closing", f.text, _app.frameWin.visible; t.enabled = .F.; f.close(); CLOSE ALTERNATE}
t.enabled = .T.
? "opened"
PRG
printf '? "nothing open"\n' > plain.prg
printf '? "before"\nQUIT\n? "after"\n' > quits.prg
printf '? "oops"\n? undefinedThing\n' > fails.prg
printf 'COMPILE form\nCOMPILE plain\nCOMPILE quits\nCOMPILE fails\nBUILD form TO formapp\nBUILD plain TO plainapp\nBUILD quits TO quitapp\nBUILD fails TO failapp\n' |
  "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f ./*.prg ./*.pro
# The application's settings: no splash, errors logged and shown.
for app in formapp plainapp quitapp failapp; do
  printf '[Desktop]\nSplashScreen=0\n[ErrorHandling]\nErrorAction=5\nErrorLogFile=%s.log\n' "$app" > "$app.INI"
done
run() {  # UI APP [ARGUMENT...]: the exit status and the output
  local ui=$1; shift
  VORN_UI=$ui VORN_ANSWERS=answers.txt timeout 20 "$vornrun" "$@" > out 2> err
  echo "$?|$(cat out)"
}
: > answers.txt
check "form kept alive" $'0|\nstart x\nopened\nclosing Alive true' "$(run headless formapp.exe x)"
check "form's trace" $'\nstart x\nopened\nclosing Alive true' "$(tr -d '\r\032' < trace.txt)"
check "nothing open" $'0|\nnothing open' "$(run headless plainapp.exe)"
check "quit" $'0|\nbefore' "$(run headless quitapp.exe)"
check "failing start" $'1|\noops' "$(run headless failapp.exe)"
check "failing start logged" 1 "$(grep -c 'Variable undefined' failapp.log)"
# A damaged application: the box through the modal-answer log, status 1.
cp plainapp.exe bad.exe && truncate -s -3 bad.exe
printf '[ErrorHandling]\nErrorAction=5\nErrorLogFile=bad.log\n' > bad.INI
VORN_UI=headless VORN_ANSWERS=answers.txt timeout 20 "$vornrun" bad.exe > out 2> err
check "damaged" "1|1" "$?|$(grep -c '^box: bad: The application file is damaged or unreadable' err)"
check "damaged logged" 1 "$(grep -c 'damaged or unreadable' bad.log)"
rm -f bad.log
TAZRA_SUPPRESS_STARTUP_DIALOGS= VORN_UI=headless VORN_ANSWERS=answers.txt timeout 20 "$vornrun" bad.exe > out 2> err
check "damaged, dialogs suppressed" "1|0|1" "$?|$(grep -c '^box:' err)|$(grep -c 'damaged or unreadable' bad.log)"
# The same life on X11, where the output goes to the output window.
if command -v Xvfb > /dev/null 2>&1; then
  . "$(dirname "$0")/../x11/xvfb.bash"
  rm -f trace.txt
  check "x11 form kept alive" "0|" "$(DISPLAY=":$number" run x11 formapp.exe y)"
  check "x11 form's trace" $'\nstart y\nopened\nclosing Alive true' "$(tr -d '\r\032' < trace.txt)"
  check "x11 nothing open" "0|" "$(DISPLAY=":$number" run x11 plainapp.exe)"
fi
exit $fail
