#!/usr/bin/env bash
# Local SQL beside the sqlite3 shell over the same 200k rows in a SQLite
# file (bench/qel/sql_rows.prg makes the table; the shell's copy is made
# here): five SELECTs, each with its ratio vorn / sqlite3 (target <= 1.2).
# The shell keeps each answer as the program does (CREATE TEMP TABLE ... AS
# SELECT: made whole, nothing synced to the disk).
#
# CLOCK=cpu (the default) counts CPU time, user + system, which other jobs
# on a shared machine disturb far less than the wall clock: each side runs
# one statement REPS times (default 20) in a process of its own, the CPU
# time of a process that only starts (and, for the shell, opens the file)
# is taken off, and the runs alternate statement by statement and side by
# side (RUNS, default 5); the median (STAT=best: the best) of each counts.
# CLOCK=real runs bench/qel/sql_phase.prg as a whole (each statement five
# times, the mean of a run counted) with the same statements through the
# shell, best of RUNS (default 3), and adds its two UPDATEs of a 50k-row
# table: journaled by the statement's transaction level and plain (target
# <= 1.2), on both sides.
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
clock=${CLOCK:-cpu}
stat=${STAT:-median}
reps=${REPS:-20}
case "$clock" in cpu) runs=${RUNS:-5} ;; real) runs=${RUNS:-3} ;; *) echo "CLOCK is cpu or real" >&2; exit 1 ;; esac
case "$stat" in median | best) ;; *) echo "STAT is median or best" >&2; exit 1 ;; esac
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed (apt-get install sqlite3)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/qel/sql_phase.prg bench/qel/sql_rows.prg "$work"/
cd "$work"

# The rows as the program makes them: names padded as STR() pads, the
# trailing blanks of a character field being no part of its value.
sqlite3 rows.db <<'SQL'
CREATE TABLE sphase (name TEXT, qty INTEGER, price REAL, grp INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO sphase SELECT 'ITEM' || printf('%10d', (i * 7919) % 200000), i, (i % 1000) / 4.0, i % 100 FROM n;
CREATE TABLE supdate AS SELECT * FROM sphase WHERE rowid <= 50000;
SQL
cp rows.db rows0.db
names=(where_count group_by where_group_by one_row where_order_by update_journaled update_plain)
selects=(
  "SELECT COUNT(*) AS n FROM sphase WHERE qty > 100000"
  "SELECT grp, COUNT(*) AS n, SUM(price) AS total FROM sphase GROUP BY grp"
  "SELECT grp, SUM(qty) AS total FROM sphase WHERE qty > 100000 GROUP BY grp"
  "SELECT * FROM sphase WHERE name = 'ITEM    123456'"
  "SELECT name, qty FROM sphase WHERE qty > 190000 ORDER BY name"
)

# The median or the best of the numbers on standard input.
summary() {
  if [ "$stat" = best ]; then sort -n | head -1; else sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; fi
}

if [ "$clock" = cpu ]; then
  "$vorn" sql_rows.prg >/dev/null
  # The CPU milliseconds (user + system) of one run of "$@", its output dropped.
  cpu_ms() {
    /usr/bin/python3 -c '
import os, sys
pid = os.fork()
if pid == 0:
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    os.execv(sys.argv[1], sys.argv[1:])
_, status, use = os.wait4(pid, 0)
if status:
    sys.exit("%s failed" % sys.argv[1])
print("%.2f" % ((use.ru_utime + use.ru_stime) * 1000))' "$@"
  }
  printf 'SET TALK OFF\n' >v_base.prg
  : >s_base.sql
  for q in "${!selects[@]}"; do
    { printf 'SET TALK OFF\nFOR k = 1 TO %d\n   %s\nNEXT\n' "$reps" "${selects[$q]}"; } >"v$q.prg"
    for ((k = 1; k <= reps; k++)); do echo "CREATE TEMP TABLE sq$k AS ${selects[$q]};"; done >"s$q.sql"
  done
  declare -A times
  for ((run = 0; run < runs; run++)); do
    times[v_base]+="$(cpu_ms "$vorn" v_base.prg) "
    times[s_base]+="$(cpu_ms "$(command -v sqlite3)" rows.db ".read s_base.sql") "
    for q in "${!selects[@]}"; do
      times[v$q]+="$(cpu_ms "$vorn" "v$q.prg") "
      times[s$q]+="$(cpu_ms "$(command -v sqlite3)" rows.db ".read s$q.sql") "
    done
  done
  of() { printf '%s\n' ${times[$1]} | summary; }
  vb=$(of v_base) sb=$(of s_base)
  echo "CPU ms (user + system) per statement, $stat of $runs alternated runs of $reps statements each; start-up taken off (vorn $vb ms, sqlite3 $sb ms)"
  printf "%-18s %9s %9s %7s\n" statement vorn_ms sqlite_ms ratio
  for q in "${!selects[@]}"; do
    awk -v n="${names[$q]}" -v a="$(of v$q)" -v b="$(of s$q)" -v ab="$vb" -v bb="$sb" -v r="$reps" 'BEGIN {
      x = (a - ab) / r; y = (b - bb) / r
      printf "%-18s %9.2f %9.2f %7.2f\n", n, x, y, x / (y > 0 ? y : 1) }'
  done
  exit 0
fi

# Each SELECT five times, as the program runs them; the shell times each.
{
  echo ".timer on"
  for q in "${!selects[@]}"; do
    for k in 1 2 3 4 5; do echo "CREATE TEMP TABLE sq${q}_$k AS ${selects[$q]};"; done
  done
  for k in 1 2 3 4 5; do echo "UPDATE supdate SET price = price + 1;"; done
} >statements.sql
declare -A ours theirs
best() {  # best <array> <name> <ms>
  local -n a=$1
  if [ -z "${a[$2]:-}" ] || awk -v x="$3" -v y="${a[$2]}" 'BEGIN { exit !(x < y) }'; then a[$2]=$3; fi
}
for run in $(seq "$runs"); do
  out=$("$vorn" sql_phase.prg)
  [ "$run" = 1 ] && echo "$out" | grep -v '^[a-z_]* [0-9]*$' | grep .
  while read -r name value; do best ours "$name" "$value"; done < <(echo "$out" | grep '^[a-z_]* [0-9]*$')
  cp rows0.db rows.db
  # The mean of each statement's five runs.
  i=0
  while read -r ms; do
    best theirs "${names[$i]}" "$ms"
    i=$((i + 1))
  done < <(sqlite3 rows.db <statements.sql |
    awk '/^Run Time:/ { c++; n++; t += $4 * 1000; if (n == 5) { printf "%.1f\n", t / n; t = 0; n = 0 } }')
done
printf "%-18s %9s %9s %7s\n" statement vorn_ms sqlite_ms ratio
for name in "${names[@]:0:6}"; do
  awk -v n="$name" -v a="${ours[$name]}" -v b="${theirs[$name]}" \
    'BEGIN { printf "%-18s %9d %9.1f %7.2f\n", n, a, b, a / (b > 0 ? b : 1) }'
done
awk -v a="${ours[update_journaled]}" -v b="${ours[update_plain]}" \
  'BEGIN { printf "update journaled / plain: %d / %d ms = %.2f (target <= 1.2)\n", a, b, a / (b > 0 ? b : 1) }'
