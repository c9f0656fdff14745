#!/usr/bin/env bash
# Forms on X11 under an Xvfb of its own: a form with mdi .F. and topMost .T.
# maps an X window of its own in the above state, and one without a
# task-bar button is transient for its owner. Skips (77) without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
cat > x.prg <<PRG
f = NEW Form()
f.text = "TopForm"
f.mdi = .F.
f.topMost = .T.
f.move(0, 0, 20, 5)
f.open()
* The back end maps the window when the queue is pumped.
x = INKEY(0.2)
RUN $probe states TopForm > above.txt
f.close()
g = NEW Form()
g.text = "OwnedForm"
g.mdi = .F.
g.showTaskBarButton = .F.
g.move(0, 0, 20, 5)
g.open()
x = INKEY(0.2)
RUN $probe geometry OwnedForm > owned.txt
g.close()
PRG
DISPLAY=":$number" VORN_UI=x11 VORN_EXIT_WHEN_IDLE=1 timeout 30 "$vorn" -C"$work" x.prg > out 2> err
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
if grep -q '_NET_WM_STATE_ABOVE' above.txt 2>/dev/null; then
  echo "ok topMost form above: $(cat above.txt)"
else
  echo "FAIL topMost form: $(cat above.txt 2>/dev/null) $(cat err)"
  failed=1
fi
# geometry answers "x y w h override owner state", the owner "-" when there
# is none (the hidden owner window has an empty name).
if grep -q 'mapped' owned.txt 2>/dev/null && ! grep -q ' - ' owned.txt; then
  echo "ok owned form transient: $(cat owned.txt)"
else
  echo "FAIL owned form: $(cat owned.txt 2>/dev/null) $(cat err)"
  failed=1
fi
exit $failed
