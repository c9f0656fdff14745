#!/usr/bin/env bash
# Inside a program's transaction, changes to a DBF whose index cannot grow
# (the disk is full) never leave the index out of step with its table: a
# failed SQL statement changes nothing, a commit that cannot write the
# index fails and keeps the transaction, and the rollback after it gives
# the table back as it was. The file-size limit stands in for a full disk.
. "$(dirname "$0")/common.bash"
cat > mk.prg <<'P'
CREATE TABLE d (id NUMERIC(6,0), name CHAR(100))
INSERT INTO d (id, name) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i, 'row' || i FROM n
USE d EXCLUSIVE
INDEX ON name TAG name
USE
P
cat > check.prg <<'P'
USE d
SET ORDER TO TAG name
COUNT TO n
? RECCOUNT(), n, SEEK("row300")
USE
P
cat > insert.prg <<'P'
ON ERROR ? ERROR(), MESSAGE()
? BEGINTRANS()
INSERT INTO d SELECT id + 1000, name || 'b' FROM d
? COMMIT()
P
cat > append.prg <<'P'
USE d
? BEGINTRANS()
e = 0
FOR i = 1 TO 200
  TRY
    APPEND BLANK
    REPLACE name WITH "new" + STR(i), id WITH i + 5000
  CATCH (Exception x)
    e = x.code
  ENDTRY
NEXT
? RECCOUNT(), e
TRY
  ? "commit", COMMIT()
CATCH (Exception x)
  ? "commit failed", x.code
ENDTRY
? "rollback", ROLLBACK(), RECCOUNT()
USE
P
"$vorn" mk.prg > /dev/null 2>&1
"$vorn" check.prg > before 2>&1
check "made" "$(printf '\n       300        300 true')" "$(cat before)"
cp d.dbf d.dbf.orig
limited 64 insert
check "insert: the statement fails and changes nothing" \
  "$(printf '\ntrue\n        29 Disk is full:  %s/d.mdx\ntrue' "$dir")" "$(cat out)"
"$vorn" check.prg > after 2>&1
check "insert: in step" "$(cat before)" "$(cat after)"
limited 60 append
check "append: the commit fails, the rollback gives all back" \
  "$(printf '\ntrue\n       500         29\ncommit failed         29\nrollback true        300')" "$(cat out)"
"$vorn" check.prg > after 2>&1
check "append: in step" "$(cat before)" "$(cat after)"
check "append: the table byte for byte" "" "$(cmp d.dbf d.dbf.orig 2>&1)"
check "no journal left" "" "$(ls | grep -i 'jnl' || true)"
exit $fail
