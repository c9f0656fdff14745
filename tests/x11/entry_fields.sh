#!/usr/bin/env bash
# EntryFields on X11 under an Xvfb of its own: a form with two EntryFields
# and a PushButton takes keys typed through XTest ("abc", Tab, "12") into
# the fields, which then hold "abc" and 12, and the screen shows the form
# as its own surface holds it and as a headless run typed into the same
# way draws it (16 a channel on all but 0.5 % of the pixels). Skips (77)
# without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
# The form, on the screen and headless.
form=$(plain_form EntryForm; cat <<'PRG'
e1 = NEW EntryField(f)
e1.value = SPACE(10)
e1.move(10, 10, 150, 24)
e2 = NEW EntryField(f)
e2.picture = "999"
e2.value = 0
e2.move(10, 44, 150, 24)
b = NEW PushButton(f)
b.text = "Done"
b.move(10, 80, 80, 28)
f.open()
PRG
)
cat > x.prg <<PRG
$form
TESTUI("advance", 200)
RUN $probe focus EntryForm
RUN $probe key a
RUN $probe key b
RUN $probe key c
RUN $probe key Tab
RUN $probe key 1
RUN $probe key 2
* The keys come in as the program looks at its messages, all at once: those
* typed after the Tab go where the Tab moved the focus.
n = 0
DO WHILE n < 200 .AND. .NOT. e2.value = 12
   TESTUI("advance", 20)
   n = n + 1
ENDDO
h = FCREATE("values.txt")
FPUTS(h, "[" + TRIM(e1.value) + "] " + LTRIM(STR(e2.value)))
FCLOSE(h)
* The form on the screen against its own surface.
TESTUI("advance", 100)
RUN $probe geometry EntryForm > geometry.txt
h = FOPEN("geometry.txt")
g = FGETS(h)
FCLOSE(h)
w = VAL(SUBSTR(g, AT(" ", g, 2) + 1))
ht = VAL(SUBSTR(g, AT(" ", g, 3) + 1))
shot = "$probe shot " + LEFT(g, AT(" ", g, 4)) + " shot.png"
RUN &shot
TESTUI("snapshot", f, "surface.png")
d = TESTUI("compare", "shot.png", "surface.png", 16)
h = FCREATE("pixels.txt")
FPUTS(h, LTRIM(STR(d)) + " " + LTRIM(STR(w * ht)))
FCLOSE(h)
f.close()
PRG
DISPLAY=":$number" VORN_UI=x11 VORN_TEST_UI=1 VORN_EXIT_WHEN_IDLE=1 timeout 30 "$vorn" -C"$work" x.prg > out 2> err
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
if [ "$(tr -d '\r' < values.txt 2>/dev/null)" = "[abc] 12" ]; then
  echo "ok typed keys reached the fields: $(cat values.txt)"
else
  echo "FAIL the fields hold: $(cat values.txt 2>/dev/null) $(cat err)"
  failed=1
fi
read -r differing total < <(tr -d '\r' < pixels.txt 2>/dev/null)
if [ -n "${total:-}" ] && [ "$differing" -ge 0 ] && [ $((differing * 200)) -le "$total" ]; then
  echo "ok the form on the screen is its surface ($differing of $total pixels differ)"
else
  echo "FAIL the form on the screen differs: $(cat pixels.txt 2>/dev/null) $(cat geometry.txt 2>/dev/null) $(cat err)"
  failed=1
fi
# The same form typed into headless looks the same as the screen did.
cat > h.prg <<PRG
$form
TESTUI("keys", "abc{TAB}12")
TESTUI("snapshot", f, "headless.png")
? TESTUI("compare", "shot.png", "headless.png", 16)
f.close()
PRG
env -u DISPLAY VORN_UI=headless VORN_TEST_UI=1 VORN_EXIT_WHEN_IDLE=1 timeout 30 "$vorn" -C"$work" h.prg > hout 2> herr
headless=$(tr -d ' \r\n' < hout)
if [ -n "$headless" ] && [ "$headless" -ge 0 ] && [ -n "${total:-}" ] && [ $((headless * 200)) -le "$total" ]; then
  echo "ok the screen is the headless picture ($headless of $total pixels differ)"
else
  echo "FAIL the screen differs from the headless picture: $(cat hout herr)"
  failed=1
fi
exit $failed
