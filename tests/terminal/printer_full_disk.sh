#!/usr/bin/env bash
# Printing to a file on a full disk (the file-size limit stands in for it):
# the output that cannot be written raises error 29 naming the file once,
# the program goes on at its CATCH or ends with status 1, nothing moves to
# another printer, and no statement runs twice. With room the file is made.
# The alternate file too says it once: its SET ALTERNATE OFF and CLOSE
# ALTERNATE after the failure close it quietly, and it can be set again.
. "$(dirname "$0")/common.bash"
cat > plain.prg <<P
SET PRINTER TO ("$dir/out.prt")
SET PRINTER ON
? "printed line"
SET PRINTER OFF
SET PRINTER TO
? "end"
P
cat > many.prg <<P
SET PRINTER TO ("$dir/out.prt")
SET PRINTER ON
SET CONSOLE OFF
TRY
  FOR i = 1 TO 2000
    ? REPLICATE("a long line ", 10), i
  NEXT
  ? "body end"
CATCH (Exception e)
  SET PRINTER OFF
  SET CONSOLE ON
  ? "caught", e.code, e.message
ENDTRY
SET PRINTER OFF
SET PRINTER TO
? "end"
P
cat > open.prg <<P
? "start"
SET PRINTER TO ("$dir/out.prt")
SET PRINTER ON
? "printed line"
P
cat > alt.prg <<P
SET SAFETY OFF
SET ALTERNATE TO ("$dir/out.prt")
SET ALTERNATE ON
SET CONSOLE OFF
TRY
  FOR i = 1 TO 2000
    ? REPLICATE("x", 60), i
  NEXT
CATCH (Exception e)
  SET CONSOLE ON
  ? "caught", e.code
ENDTRY
SET CONSOLE ON
SET ALTERNATE OFF
CLOSE ALTERNATE
SET ALTERNATE TO ("$dir/out.prt")
CLOSE ALTERNATE
? "end"
P
# Each program is compiled with room first; then the file goes again.
for p in plain many open alt; do
  "$vorn" $p.prg > /dev/null 2>&1
  check "$p with room" "yes" "$([ -s out.prt ] && echo yes)"
  rm -f out.prt
done
limited 1 plain
check "plain: status" 1 $?
check "plain: output" "$(printf '\nprinted line')" "$(cat out)"
check "plain: message" "plain.prg(5): error 29 in PLAIN: Disk is full:  $dir/out.prt" "$(cat err)"
limited 1 many
check "many: status" 0 $?
check "many: end" "$(printf 'caught         29 Disk is full:  %s/out.prt\nend' "$dir")" "$(grep -v 'a long line' out | sed '/^$/d')"
check "many: messages" "" "$(cat err)"
limited 1 open
check "open: status" 1 $?
check "open: output" "$(printf '\nstart\nprinted line')" "$(cat out)"
check "open: message" "error 29: Disk is full:  $dir/out.prt" "$(cat err)"
check "no file" "" "$(ls out.prt 2>/dev/null)"
limited 8 alt
check "alternate: status" 0 $?
check "alternate" "$(printf '\ncaught         29\nend')" "$(cat out err)"
rm -f out.prt
check "nothing spooled" "" "$(find "$dir" -name '*.pdf')"
exit $fail
