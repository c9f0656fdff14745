#!/usr/bin/env bash
# A Grid on a form on X11 under an Xvfb of its own: a click through XTest
# on NAME of the second row, right of its text, opens the cell's editor
# there with the caret after "Bob"; the keys typed after it ("Zed", Down)
# go into that cell, and the table holds "BobZed" in record 2 afterwards.
# Skips (77) without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
cat > x.prg <<PRG
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
APPEND BLANK
REPLACE name WITH "Cy", age WITH 50
USE
q = NEW Query("select * from people")
$(plain_form GridForm)
f.g = NEW Grid(f)
f.g.move(0, 0, 250, 130)
f.g.dataLink = q.rowset
c = NEW GridColumn(f.g)
f.g.columns["NAME"] = c
c.dataLink = q.rowset.fields["NAME"]
f.open()
TESTUI("advance", 200)
* Rows of 25 pixels under the heading row: the second row's NAME cell.
cmd = "$probe click " + TESTUI("screen", f.g, 60, 62)
RUN &cmd
n = 0
DO WHILE n < 200 .AND. .NOT. TRIM(q.rowset.fields["NAME"].value) == "Bob"
   TESTUI("advance", 20)
   n = n + 1
ENDDO
n = 0
DO WHILE n < 100 .AND. c.editorControl.hWnd == 0
   TESTUI("advance", 20)
   n = n + 1
ENDDO
h = FCREATE("clicked.txt")
FPUTS(h, TRIM(q.rowset.fields["NAME"].value) + " " + IIF(c.editorControl.hWnd <> 0, "editing", "not editing"))
FCLOSE(h)
RUN $probe key shift+z
RUN $probe key e
RUN $probe key d
RUN $probe key Down
n = 0
DO WHILE n < 200 .AND. TRIM(q.rowset.fields["NAME"].value) == "Bob"
   TESTUI("advance", 20)
   n = n + 1
ENDDO
f.close()
q.active = .F.
USE people
GO 2
h = FCREATE("stored.txt")
FPUTS(h, TRIM(name))
FCLOSE(h)
USE
PRG
DISPLAY=":$number" VORN_UI=x11 VORN_TEST_UI=1 VORN_EXIT_WHEN_IDLE=1 timeout 30 "$vorn" -C"$work" x.prg > out 2> err
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
if [ "$(tr -d '\r' < clicked.txt 2>/dev/null)" = "Bob editing" ]; then
  echo "ok the click opened the second row's NAME cell: $(cat clicked.txt)"
else
  echo "FAIL after the click: $(cat clicked.txt 2>/dev/null) $(cat err)"
  failed=1
fi
if [ "$(tr -d '\r' < stored.txt 2>/dev/null)" = "BobZed" ]; then
  echo "ok the typed name reached record 2"
else
  echo "FAIL record 2 holds: $(cat stored.txt 2>/dev/null) $(cat out err)"
  failed=1
fi
exit $failed
