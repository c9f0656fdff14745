#!/usr/bin/env bash
# Runs bench/qel/sql_phase.prg and the same statements through the sqlite3
# shell over the same 200k rows in a SQLite file, alternately (RUNS, default
# 3), and prints the best milliseconds of each statement on both sides and
# their ratio (vorn / sqlite3; target <= 1.2). The sqlite3 side keeps each
# answer as the program does (CREATE TEMP TABLE ... AS SELECT: made whole,
# nothing synced to the disk) and its UPDATE rewrites a 50k-row table; each
# statement runs five times on both sides and the mean of a run counts. The program's two UPDATEs are
# compared with each other (journaled / plain; target <= 1.2).
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
runs=${RUNS:-3}
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed (apt-get install sqlite3)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/qel/sql_phase.prg "$work"/
cd "$work"

# The rows as the program makes them: names padded as STR() pads, the
# trailing blanks of a character field being no part of its value.
sqlite3 rows.db <<'EOF'
CREATE TABLE sphase (name TEXT, qty INTEGER, price REAL, grp INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO sphase SELECT 'ITEM' || printf('%10d', (i * 7919) % 200000), i, (i % 1000) / 4.0, i % 100 FROM n;
CREATE TABLE supdate AS SELECT * FROM sphase WHERE rowid <= 50000;
EOF
cp rows.db rows0.db
# Each SELECT five times, as the program runs them; the shell times each.
selects=(
  "SELECT COUNT(*) AS n FROM sphase WHERE qty > 100000"
  "SELECT grp, COUNT(*) AS n, SUM(price) AS total FROM sphase GROUP BY grp"
  "SELECT grp, SUM(qty) AS total FROM sphase WHERE qty > 100000 GROUP BY grp"
  "SELECT * FROM sphase WHERE name = 'ITEM    123456'"
  "SELECT name, qty FROM sphase WHERE qty > 190000 ORDER BY name"
)
{
  echo ".timer on"
  for q in "${!selects[@]}"; do
    for k in 1 2 3 4 5; do echo "CREATE TEMP TABLE sq${q}_$k AS ${selects[$q]};"; done
  done
  for k in 1 2 3 4 5; do echo "UPDATE supdate SET price = price + 1;"; done
} >statements.sql
names=(where_count group_by where_group_by one_row where_order_by update_journaled update_plain)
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
