#!/usr/bin/env bash
# A program appending (APPEND BLANK and REPLACE in a loop) to a table with a
# field tag and an expression tag, open exclusively or shared, is ended by
# SIGKILL, SIGTERM or SIGHUP once the table holds some thousands of records.
# The next USE, shared or exclusive, finds every key (COUNT in each tag's
# order equals RECCOUNT(), SEEK of the last record's keys succeeds): an
# index left between a record and its keys is made anew by the first open
# that has the table to itself, never refused nor silently missing records.
set -u
source "$(dirname "$0")/common.bash"
cat > app.prg <<'PRG'
PARAMETERS cMode
SET SAFETY OFF
CREATE TABLE big (id NUMERIC(8,0), name CHAR(20))
USE big EXCLUSIVE
INDEX ON id TAG id
INDEX ON UPPER(name) + STR(id, 8) TAG nm
IF cMode = "shared"
   USE big SHARED
   SET ORDER TO TAG id
ENDIF
FOR i = 1 TO 10000000
   APPEND BLANK
   REPLACE id WITH i, name WITH "row " + LTRIM(STR(i))
NEXT
PRG
cat > check.prg <<'PRG'
PARAMETERS cMode
TRY
   IF cMode = "shared"
      USE big SHARED
   ELSE
      USE big EXCLUSIVE
   ENDIF
CATCH (Exception e)
   ? "refused", e.code
   RETURN
ENDTRY
n = RECCOUNT()
SET ORDER TO TAG id
COUNT TO nId
lId = SEEK(n)
SET ORDER TO TAG nm
COUNT TO nName
lName = SEEK(UPPER(LEFT("row " + LTRIM(STR(n)) + SPACE(20), 20)) + STR(n, 8))
? n > 2000, nId = n, nName = n, lId, lName
USE
PRG
count() { od -A n -t u4 -j 4 -N 4 big.dbf 2>/dev/null | tr -d ' '; }
for run in KILL:exclusive TERM:exclusive HUP:exclusive KILL:shared TERM:shared; do
  signal=${run%:*} mode=${run#*:}
  rm -f big.dbf big.mdx
  "$vorn" app.prg "$mode" > app.out 2>&1 &
  pid=$!
  # Until the table's header counts enough records (published at each
  # command's end), however long a loaded machine takes.
  for _ in $(seq 600); do
    n=$(count)
    [ -n "$n" ] && [ "$n" -ge 3000 ] && break
    sleep 0.05
  done
  kill -"$signal" "$pid"
  wait "$pid" 2>/dev/null
  for use in shared exclusive shared; do
    check "$run: $use USE (every key, rebuilt if needed)" "true true true true true" \
      "$("$vorn" check.prg $use | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
  done
done
exit $fail
