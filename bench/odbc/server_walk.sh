#!/bin/sh
# Walking a Query over a database server against a Python ODBC client,
# measured in one run: a private PostgreSQL (tests/qel/postgres_server.sh)
# with a table of 100,000 rows (an integer, a text of 20 characters, a
# number and a date), walked to its end by a Qel program (`Query`, then
# `rowset.next()` reading every field of every row) and by pyodbc
# (`fetchall`, every value touched), each the best of three, wall time of
# the whole program. Target: the Qel walk about as fast as the Python one.
# Not a test: run it by hand. Usage:
#   bench/odbc/server_walk.sh [vorn] [rows]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
vorn=${1:-$root/build-rel/programs/vorn/vorn}
rows=${2:-100000}
folder=$(mktemp -d /tmp/server_walk.XXXXXX)
chmod 755 "$folder"  # the server's own user reaches its folder inside
server=$folder/server
trap '"$root/tests/qel/postgres_server.sh" stop "$server" >/dev/null; rm -rf "$folder"' EXIT
"$root/tests/qel/postgres_server.sh" start "$server" >/dev/null
port=$(awk '$1 == "port" { print $2 }' "$server/server.info")
bin=$(awk '$1 == "bin" { print $2 }' "$server/server.info")
"$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d postgres -q -X -c \
  "create table walk as select g as id, md5(g::text)::varchar(20) as label, g * 1.5 as amount,
          date '2000-01-01' + (g % 9000) as day from generate_series(1, $rows) g"
cd "$folder"
cat > odbc.ini <<INI
[Walk]
Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so
Servername=127.0.0.1
Port=$port
Database=postgres
Username=postgres
BoolsAsChar=0
INI
: > odbcinst.ini
export ODBCINI=$folder/odbc.ini ODBCSYSINI=$folder XDG_CONFIG_HOME=$folder/.config
printf '[Quelm]\nConfigfile01=vxe.cfg\n' > VORN.INI
printf '[DATABASES/WALK/DB OPEN]\nTYPE = ODBC_POSTGRESQL\nODBC DSN = Walk\n' > vxe.cfg
cat > walk.prg <<'PRG'
d = NEW Database("WALK")
q = NEW Query()
q.database = d
q.sql = "select id, label, amount, day from walk"
q.active = .T.
r = q.rowset
n = 0
DO WHILE .NOT. r.endOfSet
   a = r.fields[1].value
   b = r.fields[2].value
   c = r.fields[3].value
   e = r.fields[4].value
   n = n + 1
   r.next()
ENDDO
? n
PRG
cat > walk.py <<'PY'
import pyodbc
c = pyodbc.connect("DSN=Walk").cursor()
c.execute("select id, label, amount, day from walk")
n = 0
for row in c.fetchall():
    a, b, d, e = row
    n += 1
print(n)
PY
best() {
  b=0
  for i in 1 2 3; do
    s=$(date +%s%N)
    "$@" >/dev/null
    t=$(($(date +%s%N) - s))
    if [ "$b" -eq 0 ] || [ "$t" -lt "$b" ]; then b=$t; fi
  done
  echo "$b"
}
q=$(best "$vorn" walk.prg)
p=$(best /usr/bin/python3 walk.py)
awk -v r="$rows" -v q="$q" -v p="$p" 'BEGIN {
  printf "Qel Query walk   %d rows: %.3f s\n", r, q / 1e9
  printf "pyodbc fetchall  %d rows: %.3f s\n", r, p / 1e9 }'
