#!/usr/bin/env bash
# A program that changes its controls and then keeps busy, never looking at
# its messages, under an Xvfb of its own: the second of two quick changes
# (the one whose display update comes too soon after the first's) still
# reaches the screen within a bounded time, while the program computes and
# while it waits for an outside program (RUN). Skips (77) without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
export DISPLAY=":$number"
# An outside program that looks at the screen a while after it starts.
cat > late_shot.sh <<SH
#!/bin/sh
sleep 0.4
exec $probe shot "\$@"
SH
chmod +x late_shot.sh
# The form's client area, below the caption (geometry: x y w h ...).
cat > x.prg <<PRG
$(plain_form BusyForm)
t1 = NEW Text(f)
t1.text = "Before"
t1.move(10, 10, 200, 30)
t2 = NEW Text(f)
t2.text = "Before"
t2.move(10, 50, 200, 30)
f.open()
x = INKEY(0.3)
RUN $probe geometry BusyForm > geometry.txt
h = FOPEN("geometry.txt")
g = FGETS(h)
FCLOSE(h)
gx = VAL(g)
gy = VAL(SUBSTR(g, AT(" ", g, 1) + 1))
gw = VAL(SUBSTR(g, AT(" ", g, 2) + 1))
gh = VAL(SUBSTR(g, AT(" ", g, 3) + 1))
area = LTRIM(STR(gx + 4)) + " " + LTRIM(STR(gy + 30)) + " " + LTRIM(STR(gw - 8)) + " " + LTRIM(STR(gh - 34))
h = FCREATE("area.txt")
FPUTS(h, area)
FCLOSE(h)
shot = "$probe shot " + area + " before.png"
RUN &shot
* Busy computing: the shell looks at the screen meanwhile.
t1.text = "First change"
t2.text = "Second change"
h = FCREATE("busy.txt")
FCLOSE(h)
s = SECONDS()
DO WHILE SECONDS() - s < 3
ENDDO
h = FCREATE("computed.txt")
FCLOSE(h)
x = INKEY(0.3)
shot = "$probe shot " + area + " settled1.png"
RUN &shot
* Waiting for an outside program that looks at the screen.
t1.text = "Third change"
t2.text = "Fourth change"
shot = "$work/late_shot.sh " + area + " running.png"
RUN &shot
x = INKEY(0.3)
shot = "$probe shot " + area + " settled2.png"
RUN &shot
f.close()
PRG
VORN_UI=x11 VORN_EXIT_WHEN_IDLE=1 timeout 60 "$vorn" -C"$work" x.prg > out 2> err &
pid=$!
for _ in $(seq 500); do [ -e busy.txt ] && break; sleep 0.02; done
sleep 0.5
[ -e computed.txt ] && early=1 || early=0
read -r ax ay aw ah < area.txt
"$probe" shot "$ax" "$ay" "$aw" "$ah" busy.png
wait "$pid"
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
[ "$early" -eq 0 ] || { echo "FAIL the computation ended before the screen was read"; failed=1; }
# The pictures are written the same way, so equal pixels are equal files.
same() { [ -s "$1" ] && [ -s "$2" ] && cmp -s "$1" "$2"; }
if same busy.png settled1.png && ! same before.png settled1.png; then
  echo "ok the changes show while the program computes"
else
  echo "FAIL the screen while computing is not the settled one $(cat err)"
  failed=1
fi
if same running.png settled2.png && ! same settled1.png settled2.png; then
  echo "ok the changes show while an outside program runs"
else
  echo "FAIL the screen while RUN waits is not the settled one $(cat err)"
  failed=1
fi
exit $failed
