#!/usr/bin/env bash
# An SQL statement whose changes cannot be written (the disk is full, the
# table's folder may not be written) fails with the table layer's error and
# changes nothing, and the next statement sees the table as it was. A .db
# table is written anew from its working copy when the statement ends: its
# rows and the indexes that agree with them stay, and no file of the new
# generation takes a name unless all of them were written. A DBF gives back
# the records and keys the statement added. The file-size limit stands in
# for a full disk (ENOSPC and EFBIG meet the same path), so the test needs
# no mount.
. "$(dirname "$0")/common.bash"
# The .db: 600 rows of 102 bytes fit 62 KB, its index on both fields
# (106-byte entries) needs 66 KB. The DBF's index outgrows its table too.
cat > mk.prg <<'P'
CREATE TABLE "t.db" (id SMALLINT, name CHAR(100))
CREATE INDEX both ON "t.db" (id, name)
INSERT INTO "t.db" (id, name) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) SELECT i, 'row' FROM n
CREATE TABLE d (id NUMERIC(6,0), name CHAR(100))
INSERT INTO d (id, name) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i, 'row' || i FROM n
USE d EXCLUSIVE
INDEX ON name TAG name
USE
P
cat > change.prg <<'P'
ON ERROR ? ERROR(), MESSAGE()
UPDATE "t.db" SET name = 'changed' WHERE id > 1
INSERT INTO "t.db" (id, name) VALUES (601, 'new')
INSERT INTO d SELECT id + 1000, name || 'b' FROM d
P
# What the tables hold, by their records and by their indexes.
cat > check.prg <<'P'
USE t.db
SET ORDER TO both
COUNT TO n
COUNT FOR name = "row" TO k
GO BOTTOM
? RECCOUNT(), n, k, id
USE d
SET ORDER TO TAG name
COUNT TO n
? RECCOUNT(), n, SEEK("row300")
USE
q = NEW Query([SELECT COUNT(*) AS n FROM "t.db" WHERE name = 'row'])
? q.rowset.fields["n"].value
q.active = .F.
P
"$vorn" mk.prg > /dev/null 2>&1
"$vorn" check.prg > before 2>&1
check "made" "$(printf '\n       600        600        600    600\n       300        300 true\n       600.00')" "$(cat before)"
limited 64 change
check "full disk: errors" "$(printf '\n        29 Disk is full:  %s/t.db\n        29 Disk is full:  %s/t.db\n        29 Disk is full:  %s/d.mdx' "$dir" "$dir" "$dir")" "$(cat out)"
"$vorn" check.prg > after 2>&1
check "full disk: the tables as they were" "$(cat before)" "$(cat after)"
check "full disk: no file left aside" "" "$(ls | grep -i '^zqv' || true)"
check "full disk: the DBF read outside" "300 row300" \
  "$(/usr/bin/python3 -c 'import dbfread; t = list(dbfread.DBF("d.dbf")); print(len(t), t[-1]["NAME"])')"
# With room again the same statements go through.
"$vorn" change.prg > out 2>&1
"$vorn" check.prg > after 2>&1
check "room again" "$(printf '\n       601        601          1    601\n       600        600 true\n         1.00')" "$(cat after)"

# A folder that may not be written, even by root (immutable): the .db
# cannot be written anew beside itself.
mkdir ro
cp t.* ro/
cat > aside.prg <<'P'
ON ERROR ? ERROR(), MESSAGE()
DELETE FROM "ro/t.db" WHERE id > 300
ON ERROR
USE ro/t.db
? RECCOUNT()
P
trap 'chattr -i "$dir/ro" 2> /dev/null; rm -rf "$dir"' EXIT
if chattr +i ro 2> /dev/null; then
  "$vorn" aside.prg > out 2>&1
  chattr -i ro
  check "folder not written" "$(printf '\n       239 Database engine error:  No write access to the file:  %s/ro/t.db\n       601' "$dir")" "$(cat out)"
fi
exit $fail
