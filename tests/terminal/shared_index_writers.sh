#!/usr/bin/env bash
# Two and three processes append to one table open shared, with a field tag
# and an expression tag: under FLOCK() (APPEND BLANK, REPLACE, UNLOCK), under
# RLOCK() of the new record, and through a Query's rowset (beginAppend,
# save). Each way every record is there once, every tag holds a key for
# every record (COUNT in its order, SEEK of each process's last key), and an
# outside reader lists every key of both tags.
set -u
source "$(dirname "$0")/common.bash"
count=${INDEX_WRITERS_COUNT:-2000}
cat > keys.pl <<'PL'
use XBase::Index;
my $index = XBase::Index->new($ARGV[0], "tag" => $ARGV[1]) or die XBase::Index->errstr;
$index->prepare_select;
my $n = 0;
while (my ($key, $record) = $index->fetch) { $n++; }
print "$n\n";
PL
cat > make.prg <<'PRG'
SET SAFETY OFF
CREATE TABLE pool (id NUMERIC(8,0), name CHAR(12))
USE pool EXCLUSIVE
INDEX ON id TAG id
INDEX ON UPPER(name) + STR(id, 8) TAG nm
USE
PRG
# One writer: its records numbered from cFrom on, appended the way cWay says.
cat > writer.prg <<'PRG'
PARAMETERS cWay, cFrom, cCount
nFrom = VAL(cFrom)
IF cWay = "rowset"
   q = NEW Query("select * from pool")
   r = q.rowset
ELSE
   USE pool SHARED
ENDIF
FOR i = nFrom TO nFrom + VAL(cCount) - 1
   DO CASE
   CASE cWay = "flock"
      DO WHILE .NOT. FLOCK()
      ENDDO
      APPEND BLANK
      REPLACE id WITH i, name WITH "p" + LTRIM(STR(i))
      UNLOCK
   CASE cWay = "rlock"
      APPEND BLANK
      DO WHILE .NOT. RLOCK()
      ENDDO
      REPLACE id WITH i, name WITH "p" + LTRIM(STR(i))
      UNLOCK
   OTHERWISE
      r.beginAppend()
      r.fields["ID"].value = i
      r.fields["NAME"].value = "p" + LTRIM(STR(i))
      r.save()
   ENDCASE
NEXT
IF cWay = "rowset"
   q.active = .F.
ELSE
   USE
ENDIF
PRG
cat > check.prg <<'PRG'
PARAMETERS cProcesses, cCount
nProcesses = VAL(cProcesses)
nCount = VAL(cCount)
USE pool SHARED
n = RECCOUNT()
SET ORDER TO TAG id
COUNT TO nId
* Every id once: the id order walks them without a repeat.
nSeen = 0
nPrior = 0
lOnce = .T.
GO TOP
DO WHILE .NOT. EOF()
   lOnce = lOnce .AND. id > nPrior
   nPrior = id
   nSeen = nSeen + 1
   SKIP
ENDDO
lLast = .T.
FOR p = 1 TO nProcesses
   lLast = lLast .AND. SEEK(p * 1000000 + nCount)
NEXT
SET ORDER TO TAG nm
COUNT TO nName
FOR p = 1 TO nProcesses
   cLast = "P" + LTRIM(STR(p * 1000000 + nCount))
   lLast = lLast .AND. SEEK(UPPER(LEFT(cLast + SPACE(12), 12)) + STR(p * 1000000 + nCount, 8))
NEXT
? n = nProcesses * nCount, nId = n, nName = n, nSeen = n, lOnce, lLast
USE
PRG
for way in flock rlock rowset; do
  for processes in 2 3; do
    rm -f pool.dbf pool.mdx
    "$vorn" make.prg > /dev/null
    # Compiled once, before the writers start together.
    "$vorn" writer.prg "$way" 1 0 > /dev/null
    pids=()
    for p in $(seq "$processes"); do
      "$vorn" writer.prg "$way" $((p * 1000000 + 1)) "$count" > "out$p" 2>&1 &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || check "$way x$processes: exit of a writer" 0 $?; done
    for p in $(seq "$processes"); do check "$way x$processes: writer $p said" "" "$(cat "out$p")"; done
    check "$way x$processes: records and keys" "true true true true true true" "$("$vorn" check.prg "$processes" "$count" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
    want=$((processes * count))
    check "$way x$processes: outside reader, tag ID" "$want" "$(/usr/bin/perl keys.pl pool.mdx ID)"
    check "$way x$processes: outside reader, tag NM" "$want" "$(/usr/bin/perl keys.pl pool.mdx NM)"
  done
done
exit $fail
