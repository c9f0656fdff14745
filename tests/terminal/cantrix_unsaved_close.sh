#!/usr/bin/env bash
# A .db open in a work area is written back when it closes; closing raises
# no error, so when its folder may not be written the changes are not
# dropped with the working copy: they stay in a DBF named after the table,
# a warning says where, and the run counts as failed. The table itself is
# as it was. A statement that cannot write the table back fails with its
# error and changes nothing: no copy of its own stays, and none is told of
# at a later close. A family file that may not be replaced (an immutable
# index) fails the write-back the same way, and the table keeps every file
# of its old family: its rows and its index as they were.
. "$(dirname "$0")/common.bash"
export TMPDIR="$dir/tmp"
mkdir tmp ro
cat > mk.prg <<'P'
CREATE TABLE "ro/p.db" (id SMALLINT, name CHAR(12))
INSERT INTO "ro/p.db" (id, name) VALUES (1, 'one')
P
cat > change.prg <<'P'
TRY
  UPDATE "ro/p.db" SET name = 'uno'
CATCH (exception e)
  ? e.code
ENDTRY
USE ro/p.db
APPEND BLANK
REPLACE id WITH 2, name WITH "two"
USE
? "closed"
USE ro/p.db
? RECCOUNT()
USE
P
"$vorn" mk.prg > /dev/null 2>&1
trap 'chattr -i "$dir/ro" "$dir/w/q.y02" 2> /dev/null; rm -rf "$dir"' EXIT
if chattr +i ro 2> /dev/null; then
  "$vorn" change.prg > out 2> err
  rc=$?
  chattr -i ro
  check "the table as it was" "$(printf '\n       239\nclosed\n         1')" "$(cat out)"
  check "failed run" 1 "$rc"
  kept=$(ls tmp/*/p.dbf)
  check "where they are" \
    "change.prg(9): warning in CHANGE: Changes to $dir/ro/p.db could not be written: they are kept in $dir/$kept" \
    "$(cat err)"
  printf 'USE %s\nLIST\n' "$kept" > kept.prg
  check "the changes kept" "$(printf '\n       1     1 one          \n       2     2 two          ')" \
    "$("$vorn" kept.prg 2>&1)"
  rm -r tmp/*
  mkdir w
  cat > mkw.prg <<'P'
CREATE TABLE "w/q.db" (id SMALLINT, name CHAR(12))
INSERT INTO "w/q.db" (id, name) VALUES (1, 'one')
CREATE INDEX name ON "w/q.db" (name)
P
  cat > changew.prg <<'P'
USE w/q.db
APPEND BLANK
REPLACE id WITH 2, name WITH "two"
USE
USE w/q.db
SET ORDER TO name
COUNT TO n
? RECCOUNT(), n
P
  "$vorn" mkw.prg > /dev/null 2>&1
  before=$(cat w/* | md5sum)
  chattr +i w/q.y02
  "$vorn" changew.prg > out 2> err
  chattr -i w/q.y02
  check "an index not replaced: the old family" "$(printf '\n         1          1')" "$(cat out)"
  check "an index not replaced: its files" "$before" "$(cat w/* | md5sum)"
  kept=$(ls tmp/*/q.dbf)
  check "an index not replaced: where they are" \
    "changew.prg(4): warning in CHANGEW: Changes to $dir/w/q.db could not be written: they are kept in $dir/$kept" \
    "$(cat err)"
  check "an index not replaced: no file left aside" "q.db q.x02 q.y02" "$(ls w | tr '\n' ' ' | sed 's/ $//')"
fi
exit $fail
