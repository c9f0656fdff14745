#!/usr/bin/env bash
# A full disk (a small tmpfs the test mounts) stops an append loop in the
# index's write (error 29 naming the whole path): the index keeps its mark
# "not known to agree". While the disk stays full a plain USE cannot write
# the index it makes anew: the keys made in memory serve the reader while
# the file is left as it was (a rebuild that cannot finish changes nothing),
# and a USE ... NOUPDATE, which may not make it anew, refuses with 337; once
# there is room the next plain open makes it anew and every record has its
# key, whichever way the table is opened.
. "$(dirname "$0")/common.bash"
m="$dir/disk"
mkdir "$m"
if ! mount -t tmpfs -o size=1m tmpfs "$m" 2>/dev/null; then
  echo "skipped: no tmpfs can be mounted here (the test needs root)"
  exit 0
fi
trap 'umount "$m"; rm -rf "$dir"' EXIT
printf 'SET SAFETY OFF\nCREATE TABLE %s/big (id NUMERIC(8,0), name CHAR(20))\nUSE %s/big EXCLUSIVE\nINDEX ON id TAG id\nINDEX ON name + STR(id, 8) TAG name\nFOR i = 1 TO 500\n  APPEND BLANK\n  REPLACE id WITH i, name WITH "row"\nNEXT\n' "$m" "$m" > mk.prg
printf 'USE %s/big EXCLUSIVE\nFOR i = RECCOUNT() + 1 TO 1000000\n  APPEND BLANK\n  REPLACE id WITH i, name WITH "row"\nNEXT\n' "$m" > fill.prg
printf 'USE %s/big\nn = RECCOUNT()\nSET ORDER TO TAG id\nCOUNT TO k\nSET ORDER TO TAG name\nCOUNT TO j\n? n > 500, n = k, n = j, SEEK(LEFT("row" + SPACE(20), 20) + STR(n, 8))\n' "$m" > check.prg
sed 's|^USE \(.*\)/big$|USE \1/big NOUPDATE|' check.prg > checkn.prg
sed 's|^USE \(.*\)/big$|USE \1/big EXCLUSIVE|' check.prg > checkx.prg
"$vorn" mk.prg > /dev/null 2>&1
"$vorn" fill.prg > out 2> err
check "fill: status" 1 $?
check "fill: message" "fill.prg(5): error 29 in FILL: Disk is full:  $m/big.mdx" "$(grep -o 'fill.prg.*' err)"
check "the mark stays" " 01" "$(od -An -tx1 -j48 -N1 "$m/big.mdx")"
cp "$m/big.mdx" before.mdx
"$vorn" check.prg > out 2> err
check "full: plain" "$(printf '\ntrue true true true')" "$(cat out err)"
cmp -s before.mdx "$m/big.mdx" || { echo "full: the failed rebuild changed the index"; fail=1; }
"$vorn" checkn.prg > out 2> err
check "full: NOUPDATE" "checkn.prg(1): error 337 in CHECKN: Index does not match table:  big.mdx" "$(cat out err)"
mount -o remount,size=4m "$m"
"$vorn" checkn.prg > out 2> err
check "with room: NOUPDATE first" "checkn.prg(1): error 337 in CHECKN: Index does not match table:  big.mdx" "$(cat out err)"
for p in check checkn checkx check; do
  "$vorn" $p.prg > out 2> err
  check "with room: $p" "$(printf '\ntrue true true true')" "$(cat out err)"
done
check "the mark is cleared" " 00" "$(od -An -tx1 -j48 -N1 "$m/big.mdx")"
exit $fail
