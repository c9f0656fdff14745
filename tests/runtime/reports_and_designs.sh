#!/usr/bin/env bash
# A built application's reports and designs: a ReportViewer given a report's
# source name runs the compiled report the archive holds (the filename
# becomes the compiled name); with no compiled report the filename empties
# and error 185 is raised although the source is on disk. A report with
# output 5 puts its page on standard output and writes no outputFilename
# file; with standard output closed, or a pipe with no reader, the failed
# write ends the run with the file error. Nothing is designed: a Designer takes neither its object nor its
# file, loads and saves nothing; a form's designView stores nothing.
# Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
f = NEW Form()
f.designView = "v.qbe"
? "designView", "[" + f.designView + "]"
d = NEW Designer(f, "x.wfm")
? "designer", EMPTY(d.object), "[" + d.filename + "]"
d.filename = "y.wfm"
? "filename", "[" + d.filename + "]", d.loadObjectFromFile("app.prg"), d.save(), d.inspector
v = NEW ReportViewer(f)
f.open()
v.filename = "sales.rep"
? "viewer", v.filename, v.ref.className
TRY
  v.filename = "gone.rep"
CATCH (exception e)
  ? "gone", e.code, "[" + v.filename + "]"
ENDTRY
r = NEW Report()
r.PageTemplate1 = NEW PageTemplate(r)
r.PageTemplate1.Title = NEW Text(r.PageTemplate1)
r.PageTemplate1.Title.text = "Paged"
r.firstPageTemplate = r.PageTemplate1
r.outputFilename = "page.htm"
r.output = 5
r.render()
f.close()
PRG
cat > sales.rep <<'REP'
? "sales report"
r = NEW SalesReport()
r.render()
CLASS SalesReport OF REPORT
   this.PageTemplate1 = NEW PageTemplate(this)
   this.firstPageTemplate = this.form.PageTemplate1
ENDCLASS
REP
printf 'COMPILE app\nCOMPILE sales.rep\nBUILD app, sales.reo TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro sales.reo
mv sales.rep other/
cp other/sales.rep other/gone.rep
(cd other && VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 timeout 20 "$vornrun" ../myapp.exe > ../out 2> ../err)
check "run" $'0|\ndesignView []\ndesigner true []\nfilename [] false false false\nsales report\nviewer sales.reo SALESREPORT\ngone        185 []Content-type: text/html|' \
  "$?|$(sed -n '1,/^gone/p' out | tr -d '\r')|$(cat err)"
check "the page on standard output" "1|Paged" "$(grep -c '<html>' out)|$(grep -o Paged out | head -1)"
check "no page file" "" "$(ls other | grep -i page)"
# With standard output closed the page cannot be written: the run fails.
(cd other && VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 timeout 20 "$vornrun" ../myapp.exe >&- 2> ../err)
check "no standard output" "1|1" "$?|$(grep -c 'Disk is full' err)"
# A server that went away (a pipe with no reader): the page's write fails
# and is reported, the run does not end by the pipe's signal.
mkdir -p pages && cd pages
cat > page.prg <<'PRG'
r = NEW Report()
r.PageTemplate1 = NEW PageTemplate(r)
r.firstPageTemplate = r.PageTemplate1
r.output = 5
r.render()
PRG
printf 'COMPILE page\nBUILD page TO pageapp\n' | "$vorn" > out 2> err
/usr/bin/python3 - "$vornrun" <<'PY' > ../pipe.out 2> ../pipe.err
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
env = dict(os.environ, VORN_UI='headless', VORN_EXIT_WHEN_IDLE='1')
run = subprocess.run([sys.argv[1], "pageapp.exe"], stdout=write, stderr=subprocess.PIPE, env=env, timeout=20)
print(run.returncode, b'Disk is full' in run.stderr)
PY
cd ..
check "no reader on standard output" "1 True" "$(cat pipe.out)"
exit $fail
