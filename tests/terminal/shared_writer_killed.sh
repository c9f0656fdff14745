#!/usr/bin/env bash
# Three processes write to one table open shared, with two tags; one of them
# is killed with SIGKILL in the middle of a command (its first record changed,
# the mark "not known to agree" set, the keys not written). The two others
# go on: the first to take the writer region makes the keys anew from the
# records, and every record then has its key in both tags. So does a process
# whose first use of the tags comes after the death.
. "$(dirname "$0")/common.bash"
cat > mk.prg <<'P'
SET SAFETY OFF
CREATE TABLE pool (who CHAR(1), seq NUMERIC(6,0), val NUMERIC(9,0))
USE pool EXCLUSIVE
INDEX ON KeyOf(who, seq) TAG k
INDEX ON val TAG v
USE

FUNCTION KeyOf(cWho, nSeq)
RETURN cWho + STR(nSeq, 6)
P
# Each writer appends 20 records; K then changes all of its own and stops,
# for good, at its second record's key.
cat > app.prg <<'P'
PARAMETERS cWho, cFrom
nFrom = VAL(cFrom)
PUBLIC gHold
gHold = .F.
SET REPROCESS TO -1
USE pool SHARED
FOR i = nFrom TO nFrom + 19
  APPEND BLANK
  REPLACE who WITH cWho, seq WITH i, val WITH i
NEXT
IF cWho = "K"
  gHold = .T.
  REPLACE ALL seq WITH seq + 1000 FOR who = cWho
ENDIF
SET ORDER TO TAG v
SEEK nFrom + 19
? cWho, "done", FOUND()
USE

FUNCTION KeyOf(cWho, nSeq)
IF gHold AND nSeq > 1000 + nFrom
  h = FCREATE("ready")
  FCLOSE(h)
  DO WHILE .T.
    x = 1
  ENDDO
ENDIF
RETURN cWho + STR(nSeq, 6)
P
cat > check.prg <<'P'
USE pool SHARED
n = RECCOUNT()
SET ORDER TO TAG k
COUNT TO k
SET ORDER TO TAG v
COUNT TO v
? n, k, v, SEEK(40), SEEK(60)
P
"$vorn" mk.prg > /dev/null 2>&1
"$vorn" app.prg K 1 > k.out 2>&1 & killed=$!
for _ in $(seq 200); do [ -f ready ] && break; sleep 0.05; done
check "the writer holds its mark" " 01" "$(od -An -tx1 -j48 -N1 pool.mdx)"
# The two others start while it lives and wait for the writer region.
"$vorn" app.prg B 21 > b.out 2> b.err & b=$!
"$vorn" app.prg C 41 > c.out 2> c.err & c=$!
sleep 0.5
kill -9 $killed
wait $killed 2>/dev/null
wait $b; check "B: status" 0 $?
wait $c; check "C: status" 0 $?
check "B" "$(printf '\nB done true')" "$(cat b.out b.err)"
check "C" "$(printf '\nC done true')" "$(cat c.out c.err)"
"$vorn" check.prg > out 2>&1
check "after" "$(printf '\n        60         60         60 true true')" "$(cat out)"
# A process that has the table open and first reads the tags after the
# death, the pages written half way (bytes past the tag headers overwritten
# while the dying writer held its mark): it makes the keys anew before it
# reads them, where it answered 239.
rm -f pool.* ready go opened
cat > rd.prg <<'P'
SET REPROCESS TO -1
USE pool SHARED
h = FCREATE("opened")
FCLOSE(h)
DO WHILE .NOT. FILE("go")
  INKEY(0.05)
ENDDO
SET ORDER TO TAG v
? SEEK(5)
SET ORDER TO TAG k
COUNT TO n
? n, RECCOUNT()
USE

FUNCTION KeyOf(cWho, nSeq)
RETURN cWho + STR(nSeq, 6)
P
"$vorn" mk.prg > /dev/null 2>&1
"$vorn" rd.prg > r.out 2>&1 & reader=$!
# The reader has the table open before the writer starts (a slow start
# would have it open the table after the death instead).
for _ in $(seq 200); do [ -f opened ] && break; sleep 0.05; done
"$vorn" app.prg K 1 > k.out 2>&1 & killed=$!
for _ in $(seq 200); do [ -f ready ] && break; sleep 0.05; done
/usr/bin/python3 -c "
with open('pool.mdx', 'r+b') as f:
    f.seek(4096)
    f.write(b'\xff' * 6144)"
kill -9 $killed
wait $killed 2>/dev/null
touch go
wait $reader; check "reader: status" 0 $?
check "reader" "$(printf '\ntrue\n        20         20')" "$(cat r.out)"
exit $fail
