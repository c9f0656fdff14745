#!/usr/bin/env bash
# The keyboard without a window manager, under an Xvfb of its own: a form a
# program opened takes the keys typed through XTest (the answer to the
# frame's own earlier focus request, arriving late, does not take them
# back), and once it closes the frame has the keyboard again. Skips (77)
# without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
# The program ends with the form open; timers type into it and close it
# while the frame waits, as a user would.
cat > x.prg <<PRG
PUBLIC f, e, t, stage
f = NEW Form()
f.text = "KeyForm"
f.mdi = .F.
f.move(0, 0, 30, 6)
e = NEW EntryField(f)
e.value = ""
e.width = 20
f.open()
stage = 0
t = NEW Timer()
t.interval = 0.5
t.onTimer = {; Step()}
t.enabled = .T.

PROCEDURE Step
stage = stage + 1
DO CASE
CASE stage = 1
   RUN $probe focused > during.txt
   RUN $probe key a
   RUN $probe key b
CASE stage = 2
   h = FCREATE("typed.txt")
   FPUTS(h, "[" + TRIM(e.value) + "]")
   FCLOSE(h)
   f.close()
CASE stage = 3
   t.enabled = .F.
   RUN $probe focused > after.txt
   QUIT
ENDCASE
PRG
DISPLAY=":$number" VORN_UI=x11 timeout 30 "$vorn" -C"$work" x.prg > out 2> err
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
for check in "during.txt KeyForm" "typed.txt [ab]" "after.txt VORN"; do
  set -- $check
  if [ "$(tr -d '\r' < "$1" 2>/dev/null)" = "$2" ]; then
    echo "ok $1: $2"
  else
    echo "FAIL $1: expected $2, got $(cat "$1" 2>/dev/null) $(cat err)"
    failed=1
  fi
done
exit $failed
