#!/usr/bin/env bash
# How the terminal reports errors: one line on standard error with the file,
# line, error number, routine and message (no position for a command at the
# prompt or the start-up command), after the output written before it; a
# piped command's error too, and only there: the output keeps what the
# commands wrote.
. "$(dirname "$0")/common.bash"
printf '? 1\n? zz\n' > ord.prg
printf 'DO q\nPROCEDURE q\nx = 1\n? zz\nRETURN\n' > re.prg
printf '? 1\nx = \n' > broken.prg

# Output and report keep their order in one stream; the report names ord.prg, not ord.pro.
rm -f ord.pro
out=$("$vorn" ord.prg 2>&1 | od -An -c | tr -s ' \n' ' ')
check "ord.prg merged" "$(printf '\n         1\nord.prg(2): error 167 in ORD: Variable undefined:  ZZ\n' | od -An -c | tr -s ' \n' ' ')" "$out"
"$vorn" ord.prg >/dev/null 2>&1; check "ord.prg status" 1 $?
# The second run loads the compiled file and still names the source.
check "ord.pro loaded" "ord.prg(2): error 167 in ORD: Variable undefined:  ZZ" "$("$vorn" ord.prg 2>&1 >/dev/null)"
check "routine" "re.prg(4): error 167 in Q: Variable undefined:  ZZ" "$("$vorn" re.prg 2>&1 >/dev/null)"
# A routine of a procedure file is reported in its source file too.
printf 'PROCEDURE libp\n? 1\n? zz\nRETURN\n' > lib.prg
printf 'SET PROCEDURE TO lib\nDO libp\n' > uselib.prg
check "procedure file" "lib.prg(3): error 167 in LIBP: Variable undefined:  ZZ" "$("$vorn" uselib.prg 2>&1 >/dev/null)"
check "compile error" "broken.prg(2): error 56: Missing expression." "$("$vorn" broken.prg 2>&1 >/dev/null)"
# COMPILE reports the errors of a file and goes on; they make the status 1.
printf 'COMPILE broken\n? 2\n' | "$vorn" > out 2> err; check "COMPILE error status" 1 $?
check "COMPILE error" "broken.prg(2): error 56: Missing expression." "$(cat err)"
check "COMPILE goes on" "$(printf '\n         2')" "$(cat out)"
check "start-up file missing" "error 7: File does not exist:  nosuch.prg" "$("$vorn" nosuch.prg 2>&1 >/dev/null)"
"$vorn" nosuch.prg >/dev/null 2>&1; check "start-up file missing status" 1 $?

# Piped commands: the report once on standard error, no echo in the output.
printf '? 1\n? zz\n? 2\n' | "$vorn" > out 2> err
check "piped status" 1 $?
check "piped output" "$(printf '\n         1\n         2')" "$(cat out)"
check "piped errors" "error 167: Variable undefined:  ZZ" "$(cat err)"
# A program run from a piped command reports its position.
check "piped DO" "re.prg(4): error 167 in Q: Variable undefined:  ZZ" "$(echo 'DO re.prg' | "$vorn" 2>&1 >/dev/null)"

# The error action of the settings file: 2 writes the error log only (each
# line ended by LF), 5 both; its log file may be renamed.
mkdir log2 log5
cp ord.prg log2/; cp ord.prg log5/
printf '[ErrorHandling]\nErrorAction=2\n' > log2/VORN.INI
printf '[ErrorHandling]\nErrorAction=5\nErrorLogFile=errors.txt\n' > log5/VORN.INI
(cd log2 && "$vorn" ord.prg > out 2> err); check "action 2 status" 1 $?
check "action 2 report" "" "$(cat log2/err)"
check "action 2 log" "vorn|ord.prg|ORD|2|167|Variable undefined:  ZZ|--|" \
  "$(tail -n +2 log2/VornErr.log | tr -d '\r' | tr '\n' '|')"
check "action 2 line ends" "0" "$(grep -c $'\r' log2/VornErr.log)"
(cd log5 && "$vorn" ord.prg > out 2> err)
check "action 5 report" "ord.prg(2): error 167 in ORD: Variable undefined:  ZZ" "$(cat log5/err)"
check "action 5 log" "ORD" "$(sed -n 4p log5/errors.txt | tr -d '\r')"
# At the command level an error action without the message box ends the
# session after the error, which makes the status 1.
(cd log2 && printf '? zz\n? 1\n' | "$vorn" > out 2> err); check "action 2 command status" 1 $?
check "action 2 command output" "" "$(cat log2/out)"
mkdir log0; printf '[ErrorHandling]\nErrorAction=0\n' > log0/VORN.INI
(cd log0 && echo '? zz' | "$vorn" > /dev/null 2> err); check "action 0 command status" 1 $?
check "action 0 command report" "" "$(cat log0/err)"
# A log named with a drive letter and "\" lies in that folder; a log that
# cannot be written does not hide the error: its own error and the report
# go to standard error.
mkdir -p drive/logs nolog
cp ord.prg drive/; cp ord.prg nolog/
printf '[ErrorHandling]\nErrorAction=2\nErrorLogFile=C:%s\\logs\\err.txt\n' "$(pwd | tr / '\\')\\drive" > drive/VORN.INI
(cd drive && "$vorn" ord.prg > out 2> err)
check "drive log report" "" "$(cat drive/err)"
check "drive log entry" "167" "$(sed -n 6p drive/logs/err.txt | tr -d '\r')"
printf '[ErrorHandling]\nErrorAction=2\nErrorLogFile=nosuchfolder/err.txt\n' > nolog/VORN.INI
(cd nolog && "$vorn" ord.prg > out 2> err); check "failed log status" 1 $?
check "failed log report" "$(printf 'error 248: Access denied:  nosuchfolder/err.txt\nord.prg(2): error 167 in ORD: Variable undefined:  ZZ')" "$(cat nolog/err)"
exit $fail
