#!/usr/bin/env bash
# Runs each program of bench/qel/ through the release build and prints one
# line per figure it measures, with the figure's target where it has one,
# and the wall time of each program (each is compiled first, so the time is
# the run alone). A program's output goes to a file of its own, and only its
# last lines (the figures) are read: the console benchmark alone prints
# 400,000 lines. Usage: bench/run.sh [program ...] (default: all of them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
case "$vorn" in /*) ;; *) vorn=$root/$vorn ;; esac
work=$(mktemp -d)
# Programs that start a second run of the program (in a folder of their own).
export VORN_BENCH_PROGRAM=$vorn
trap 'rm -rf "$work"' EXIT
cp bench/qel/*.prg "$work"/
cd "$work"

# Programs that only make data for another benchmark, and the lines of
# figures each program prints last (one unless named here).
skip=" sql_rows.prg "
declare -A figureLines=([table.prg]=4 [rowset.prg]=4 [sql_phase.prg]=7 [grid_keys.prg]=6 [report_generated.prg]=2 [tree_items.prg]=6 [menu_designer.prg]=4 [design_commands.prg]=8 [design_files.prg]=4)
# Programs that need the frame (and the test routines that drive it).
declare -A frame=([experts.prg]=1 [table_designer.prg]=1 [browse_open.prg]=1 [report_designer.prg]=1 [form_open.prg]=1 [form_navigate.prg]=1 [grid_keys.prg]=1 [report_generated.prg]=1 [tree_items.prg]=1 [toolbar_rebuild.prg]=1 [menu_designer.prg]=1 [ole_fields.prg]=1 [record_dialogs.prg]=1 [design_commands.prg]=1 [design_files.prg]=1)
# Frame programs whose dialogs answer from a script the program writes first.
declare -A answers=([record_dialogs.prg]=record_dialogs.answers [design_files.prg]=design_files.answers)
# Targets by program and label (the label as printed, its words joined by
# one space). A ratio of two figures of one run is named "a/b".
targets=$(cat <<'EOF'
loop.prg|seconds|<= 1.0 x Lua 5.4 (bench/vs_lua.sh)
calls.prg|seconds|<= 1.0 x Lua 5.4 (bench/vs_lua.sh)
strings.prg|seconds|<= 0.7 x Lua 5.4 (bench/vs_lua.sh)
count.prg|tree/s|>= 3000000
alternate.prg|lines|(a count: 200000)
form_open.prg|open+close ms|<= 10 (200 controls)
browse_open.prg|browse100k ms|<= 50 (BROWSE of 100,000 records to the first painted page)
browse_open.prg|browse100k/browse1k|about 1 (independent of the record count)
browse_open.prg|edit60 ms|<= 100 (EDIT of 60 fields, paged with a TabBox)
browse_open.prg|columnar ms|<= 60 (an open BROWSE form rebuilt columnar, 3106)
form_open.prg|open+close 1000/200|<= 5 (linear in the controls)
grid_keys.prg|down ms|<= 1
grid_keys.prg|pagedown ms|<= 10
grid_keys.prg|edit ms|<= 2
grid_keys.prg|whole s|<= 10 (10,000 Down keys with start-up)
sql_join.prg|join on a number s|<= 0.05
report_generated.prg|build ms|<= 100 (50 fields, 3 groups, 10 aggregates, written)
report_generated.prg|run s|<= 3 (10,000 records to the PDF printer)
design_commands.prg|selectall ms|<= 10 (500 controls)
design_commands.prg|nudge ms|<= 100 (500 controls with the undo record)
design_commands.prg|undo nudge ms|<= 60
design_commands.prg|align ms|<= 80 (align left of 500)
design_commands.prg|copy ms|<= 60 (500 controls to the clipboard)
design_commands.prg|paste ms|<= 500 (500 controls into an empty form)
design_commands.prg|delete ms|<= 600 (500 controls)
design_commands.prg|undo delete ms|<= 600
design_files.prg|open ms|<= 400 (500 controls of ten properties compiled, made in design mode, their windows)
design_files.prg|save ms|<= 60 (written to its file, its backup included)
design_files.prg|write ms|<= 40 (the source of the 500 into memory)
design_files.prg|run50 ms|<= 100 (the source of 50 controls run)
experts.prg|finish big ms|<= 150 (10,000 records; build and write, as for 100)
experts.prg|form ms|<= 200 (100 fields over pages)
experts.prg|schemes ms|<= 50 (50 stored schemes listed)
report_designer.prg|render ms|<= 30 (a page of 200 objects into the canvas)
report_designer.prg|scroll ms|<= 2 (a scroll step, no render)
report_designer.prg|select ms|<= 2 (a selection change, no render)
report_designer.prg|move50 ms|<= 20 (a move of 50 selected objects applied)
report_designer.prg|open ms|<= 150 (a 200-object .rep to its first paint)
report_designer.prg|save ms|<= 50 (saving it)
table_designer.prg|restructure s|<= 1.5 (100,000 records of 10 fields, one tag, from MODIFY STRUCTURE to the rebuilt tag)
table_designer.prg|open ms|<= 100 (255 fields to the first paint)
table_designer.prg|typed ms|<= 1 (one character into the name editor)
sql_join.prg|join on a text s|<= 0.1
table.prg|sort/index_same|<= 3 (SORT TO against INDEX ON over the same records)
table.prg|replace/scan|about 1
table.prg|delete/scan|about 1
table.prg|recall/scan|about 1
table.prg|append|<= 0.5 x the build of main it started from (bench/table_vs.sh)
table.prg|seek|<= 0.7 x the build of main it started from (bench/table_vs.sh)
table.prg|locate|<= 0.85 x the build of main it started from (bench/table_vs.sh)
sql_phase.prg|update_journaled/update_plain|<= 1.2
tree_items.prg|open|<= 100 ms (10,000 items inserted when the window is made)
tree_items.prg|release|<= 50 ms (releaseAllChildren of them)
tree_items.prg|stream|<= 1000 ms
tree_items.prg|load|<= 1000 ms
toolbar_rebuild.prg|rebuild|<= 5 ms (30 buttons)
menu_designer.prg|open|<= 100 ms (500 items: loaded, tree built, first paint)
menu_designer.prg|type|<= 3 ms (one character: stored, laid out, copied)
menu_designer.prg|scroll|<= 1 ms (half a page, the picture kept)
menu_designer.prg|save|<= 50 ms
replace_shared.prg|ratio|(transaction / none)
settings|start|< 1 s with a 3 MB VORN.INI (bench/settings_start.sh)
ole_fields.prg|seconds|<= 0.5 (1,000 records' 4 KB OLE objects shown by record moves)
dde_peek.prg|seconds|<= 0.5 (10,000 peeks on a link to the program's own topic)
record_dialogs.prg|replaceall|<= 2 s (Replace All over 10,000 matching rows, kept)
record_dialogs.prg|calculate|<= 0.5 s (two sums over 100,000 rows)
record_dialogs.prg|sort|<= 2 s (100,000 rows on two fields into a new table)
protect.prg|admin200 ms|<= 300 (the administration with 200 users, its log-on included)
protect.prg|rights1024 ms|<= 100 (the rights dialog of a table with 1,024 fields)
EOF
)

list=("$@")
[ ${#list[@]} -gt 0 ] || list=(*.prg)
for prg in "${list[@]}"; do
  prg=${prg##*/}
  [[ $prg == *.prg ]] || prg=$prg.prg
  [[ $skip == *" $prg "* ]] && continue
  echo "COMPILE $prg" | "$vorn" >/dev/null 2>&1 || true
  start=$(date +%s.%N)
  if [ -n "${frame[$prg]:-}" ]; then
    VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1 VORN_ANSWERS="${answers[$prg]:-}" "$vorn" "$prg" >"$work/out" 2>&1 || true
  else
    "$vorn" "$prg" >"$work/out" 2>&1 || true
  fi
  end=$(date +%s.%N)
  tail -n "${figureLines[$prg]:-1}" "$work/out" | tr -d '\r' >"$work/figures"
  # Each line is a run of words followed by a number ("append 812 scan 31"):
  # one figure per number, labelled by the words before it; a line of one
  # number is the program's answer.
  awk -v p="$prg" -v s="$start" -v e="$end" -v targets="$targets" '
    BEGIN {
      n = split(targets, rows, "\n")
      for (i = 1; i <= n; i++) { split(rows[i], f, "|"); target[f[1] "|" f[2]] = f[3] }
    }
    function isnum(t) { return t ~ /^-?[0-9]*\.?[0-9]+(e[-+]?[0-9]+)?$/ }
    function show(label, value) {
      t = target[p "|" label]
      printf "%-18s %-34s %14s   %s\n", p, label, value, t
    }
    {
      label = ""
      for (i = 1; i <= NF; i++) {
        if (isnum($i)) {
          l = label == "" ? "value" : label
          show(l, $i)
          fig[l] = $i + 0
          label = ""
        } else {
          label = label == "" ? $i : label " " $i
        }
      }
    }
    END {
      for (k in target) {
        split(k, pk, "|")
        if (pk[1] != p || index(pk[2], "/") == 0) continue
        split(pk[2], ab, "/")
        if ((ab[1] in fig) && (ab[2] in fig) && fig[ab[2]] > 0) show(pk[2], sprintf("%.2f", fig[ab[1]] / fig[ab[2]]))
      }
      show("seconds", sprintf("%.2f", e - s))
    }' "$work/figures"
done
