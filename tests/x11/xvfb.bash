# Shared by the X11 tests: skips (77) without Xvfb, else starts one of its
# own (1024 x 768 x 24) on a free display number, in $number, with a work
# folder $work; both go when the test ends.
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
number=$(head -n1 "$work/display")
[ -n "$number" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
# The settings of a program that starts without its desktop's windows
# (no splash screen, no start dialog, no navigator) and keeps going on errors.
quiet_vorn_ini() {
  printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > "$work/VORN.INI"
}
# The lines of a Qel program that make a form f of its own X window, named
# $1, at 30,40 and 260 x 140 pixels.
plain_form() {
  printf 'f = NEW Form()\nf.text = "%s"\nf.mdi = .F.\nf.metric = 6\nf.move(30, 40, 260, 140)\n' "$1"
}
