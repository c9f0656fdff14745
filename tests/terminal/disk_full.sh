#!/usr/bin/env bash
# A full disk while appending: the command that finds no room raises error
# 29 naming the file, the run ends with status 1, and the table and its index
# then open and agree (every record counted has its key). The file-size limit
# stands in for a full disk (ENOSPC and EFBIG meet the same path), so the test
# needs no mount.
. "$(dirname "$0")/common.bash"
cat > mk.prg <<'P'
CREATE TABLE big (id NUMERIC(8,0), name CHAR(20), note BLOB(10,1))
USE big EXCLUSIVE
INDEX ON id TAG id
INDEX ON name + STR(id, 8) TAG name
FOR i = 1 TO 500
  APPEND BLANK
  REPLACE id WITH i, name WITH "row"
NEXT
P
cat > fill.prg <<'P'
USE big EXCLUSIVE
FOR i = RECCOUNT() + 1 TO 1000000
  APPEND BLANK
  REPLACE id WITH i, name WITH "row", note WITH REPLICATE("m", 300)
NEXT
P
cat > check.prg <<'P'
USE big
n = RECCOUNT()
SET ORDER TO TAG id
COUNT TO k
SET ORDER TO TAG name
COUNT TO j
? n > 500, n = k, n = j, SEEK(LEFT("row" + SPACE(20), 20) + STR(n, 8)), SEEK(LEFT("row" + SPACE(20), 20) + STR(n + 1, 8))
P
"$vorn" mk.prg > /dev/null 2>&1
( trap '' XFSZ; ulimit -f 1024; "$vorn" fill.prg > out 2> err )
check "status" 1 $?
# The file that found no room first (the table or its memo file) is named.
message=$(grep -o 'fill.prg.*' err | head -1)
case "$message" in
  "fill.prg(4): error 29 in FILL: Disk is full:  $dir/big.dbf" | "fill.prg(4): error 29 in FILL: Disk is full:  $dir/big.dbt") ;;
  *) check "message" "fill.prg(4): error 29 in FILL: Disk is full:  $dir/big.dbf (or .dbt)" "$message" ;;
esac
"$vorn" check.prg > out 2> err
check "after" "$(printf '\ntrue true true true false')" "$(cat out)"
check "after: messages" "" "$(cat err)"
# A program compiled on a full disk: error 29 naming its compiled file, and
# no half-written file is left beside it.
for i in $(seq 6); do echo "? \"line $i\""; done > big.prg
limited 1 big
check "compile: status" 1 $?
check "compile: message" "big.prg(0): error 29: Disk is full:  big.pro" "$(cat err)"
check "compile: nothing left" "" "$(ls big.pro* 2>/dev/null)"
exit $fail
