#!/usr/bin/env bash
# Several processes on one table. A plain USE opens shared (SET EXCLUSIVE is
# off): two processes hold the table at once, USE ... EXCLUSIVE and SET
# EXCLUSIVE ON are refused while another holds it (108), and the commands
# that rewrite a table want it exclusive (110).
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

exit $fail
