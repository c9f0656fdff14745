#!/usr/bin/env bash
# Several processes on one table. A plain USE opens shared (SET EXCLUSIVE is
# off): two processes hold the table at once, USE ... EXCLUSIVE and SET
# EXCLUSIVE ON are refused while another holds it (108), and the commands
# that rewrite a table want it exclusive (110). An append waits for another
# process's table lock as SET REPROCESS says (a Rowset's as its session's
# lockRetryCount says); processes appending at once each get records of
# their own; what another process wrote is read at the next move.
. "$(dirname "$0")/common.bash"
# The processes meet through files: Await waits (ten seconds at most) for a
# file another process makes.
await='
PROCEDURE Await(cName)
   LOCAL n
   n = 0
   DO WHILE .NOT. FILE(cName) .AND. n < 1000
      SLEEP 0.01
      n = n + 1
   ENDDO
RETURN'
prg() { { cat; printf '%s\n' "$await"; } > "$1.prg"; }
# pair FIRST SECOND: makes the table (setup.prg), runs FIRST in the
# background and SECOND beside it, and prints what FIRST and then SECOND wrote.
pair() {
  "$vorn" setup.prg > /dev/null
  "$vorn" "$1.prg" > "$1.out" 2>&1 &
  local first=$!
  "$vorn" "$2.prg" > "$2.out" 2>&1
  wait $first
  cat "$1.out" "$2.out"
}

# ---- a plain USE shares the table ----
prg setup <<'EOF'
CREATE TABLE t (n NUMERIC(6,0))
USE t EXCLUSIVE
APPEND BLANK
REPLACE n WITH 1
INDEX ON n TAG n
EOF
prg holder <<'EOF'
USE t
FCLOSE(FCREATE("held"))
Await("done")
EOF
prg other <<'EOF'
Await("held")
? NETWORK(), SET("EXCLUSIVE")
USE t
? "plain USE:", RECCOUNT()
TRY
   USE t EXCLUSIVE
CATCH (Exception e)
   ? "USE EXCLUSIVE:", e.code
ENDTRY
SET EXCLUSIVE ON
TRY
   USE t
CATCH (Exception e)
   ? "SET EXCLUSIVE ON:", e.code
ENDTRY
USE t SHARED
SET EXCLUSIVE OFF
SET SAFETY OFF
DECLARE c[6]
c[1] = "PACK"
c[2] = "ZAP"
c[3] = "REINDEX"
c[4] = "INSERT BLANK"
c[5] = "CONVERT"
c[6] = "INDEX ON n TAG m"
FOR i = 1 TO 6
   x = c[i]
   TRY
      &x
      ? x, "done"
   CATCH (Exception e)
      ? x, e.code
   ENDTRY
NEXT
? RECCOUNT(), TAGCOUNT()
FCLOSE(FCREATE("done"))
EOF
check "sharing" "
true OFF
plain USE:          1
USE EXCLUSIVE:        108
SET EXCLUSIVE ON:        108
PACK        110
ZAP        110
REINDEX        110
INSERT BLANK        110
CONVERT        110
INDEX ON n TAG m        110
         1          1" "$(pair holder other)"

# ---- appends against another's table lock ----
prg setup <<'EOF'
CREATE TABLE shared1 (n NUMERIC(6,0))
USE shared1 EXCLUSIVE
APPEND BLANK
REPLACE n WITH 1
EOF
prg locker <<'EOF'
USE shared1
? "FLOCK():", FLOCK()
FCLOSE(FCREATE("locked"))
Await("release")
SLEEP 0.5
UNLOCK
EOF
prg appender <<'EOF'
* The Rowset's session, made first: a new session becomes the current one.
s = NEW Session()
s.lockRetryCount = 2
Await("locked")
USE shared1
SET REPROCESS TO 3
TRY
   APPEND BLANK
CATCH (Exception e)
   ? "APPEND BLANK, REPROCESS 3:", e.code, RECCOUNT()
ENDTRY
TRY
   REPLACE n WITH 2
CATCH (Exception e)
   ? "REPLACE, REPROCESS 3:", e.code, n
ENDTRY
q = NEW Query()
q.session = s
q.sql = "select * from shared1"
q.active = .T.
r = q.rowset
r.beginAppend()
r.fields["N"].value = 5
TRY
   r.save()
CATCH (Exception e)
   ? "Rowset save, lockRetryCount 2:", e.code
ENDTRY
r.abandon()
q.active = .F.
SET REPROCESS TO -1
FCLOSE(FCREATE("release"))
t0 = SECONDS()
APPEND BLANK
REPLACE n WITH 3
? "APPEND BLANK, REPROCESS -1:", RECCOUNT(), RECNO(), n, SECONDS() - t0 > 0.3
EOF
check "appends against a table lock" "
FLOCK(): true

APPEND BLANK, REPROCESS 3:        108          1
REPLACE, REPROCESS 3:        109      1
Rowset save, lockRetryCount 2:        108
APPEND BLANK, REPROCESS -1:          2          2      3 true" "$(pair locker appender)"

# ---- four processes appending at once ----
prg setup <<'EOF'
CREATE TABLE pool (who CHAR(1), seq NUMERIC(6,0))
EOF
# Two append in a work area (APPEND BLANK and REPLACE), two through a Rowset.
prg area <<'EOF'
PARAMETERS cWho
USE pool
Await("go")
FOR i = 1 TO 2000
   APPEND BLANK
   REPLACE who WITH cWho, seq WITH i
NEXT
? cWho, "done"
EOF
prg rowset <<'EOF'
PARAMETERS cWho
q = NEW Query("select * from pool")
r = q.rowset
Await("go")
FOR i = 1 TO 2000
   r.beginAppend()
   r.fields["WHO"].value = cWho
   r.fields["SEQ"].value = i
   r.save()
NEXT
? cWho, "done"
EOF
# Every record once: how many there are, taken twice, missing, not written.
prg tally <<'EOF'
USE pool
DECLARE seen[4, 2000]
AFILL(seen, 0)
twice = 0
foreign = 0
SCAN
   w = AT(who, "ABCD")
   IF w = 0 .OR. seq < 1 .OR. seq > 2000
      foreign = foreign + 1
   ELSE
      twice = twice + IIF(seen[w, seq] > 0, 1, 0)
      seen[w, seq] = seen[w, seq] + 1
   ENDIF
ENDSCAN
missing = 0
FOR w = 1 TO 4
   FOR i = 1 TO 2000
      missing = missing + IIF(seen[w, i] = 0, 1, 0)
   NEXT
NEXT
? RECCOUNT(), twice, missing, foreign
EOF
"$vorn" setup.prg > /dev/null
# Each process runs a program file of its own (each compiles its own).
pids=
for who in A B C D; do
  case $who in A|B) cp area.prg $who.prg ;; *) cp rowset.prg $who.prg ;; esac
  "$vorn" $who.prg $who > $who.out 2>&1 &
  pids="$pids $!"
done
touch go
wait $pids
check "appends at once" "
A done

B done

C done

D done

      8000          0          0          0" "$(cat A.out B.out C.out D.out; "$vorn" tally.prg 2>&1)"

# ---- what another process changed ----
# The reader has read the records before the writer changes both and
# appends two: a move reads the record as it is now, the count and GO BOTTOM
# follow the appends, and the reader's own append takes the next number.
prg setup <<'EOF'
CREATE TABLE seen (n NUMERIC(6,0))
USE seen EXCLUSIVE
FOR i = 1 TO 2
   APPEND BLANK
   REPLACE n WITH i
NEXT
EOF
prg reader <<'EOF'
USE seen
SCAN
ENDSCAN
GO TOP
? "before:", RECCOUNT(), n
FCLOSE(FCREATE("read"))
Await("written")
GO TOP
? "GO TOP:", n
SKIP
? "SKIP:", RECNO(), n
? "RECCOUNT():", RECCOUNT()
GO BOTTOM
? "GO BOTTOM:", RECNO(), n
APPEND BLANK
REPLACE n WITH 5
? "appended:", RECNO(), RECCOUNT()
FCLOSE(FCREATE("appended"))
EOF
prg writer <<'EOF'
USE seen
Await("read")
REPLACE n WITH 10
GO 2
REPLACE n WITH 20
APPEND BLANK
REPLACE n WITH 3
APPEND BLANK
REPLACE n WITH 4
FCLOSE(FCREATE("written"))
Await("appended")
* Stepping on from its last record reaches the reader's.
SKIP
? "writer:", RECNO(), n, EOF()
EOF
check "changes of another process" "
writer:          5      5 false

before:          2      1
GO TOP:     10
SKIP:          2     20
RECCOUNT():          4
GO BOTTOM:          4      4
appended:          5          5" "$(pair writer reader)"

exit $fail
