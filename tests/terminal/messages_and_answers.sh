#!/usr/bin/env bash
# What an unattended run says and where: each error once on standard error,
# each TALK message once on standard output, a question with no terminal to
# answer it one line on standard error with the answer taken (and, when the
# answer leaves the command undone, a run that fails unless VORN_ANSWERS
# answered), data lost to a number too wide for its field a warning with the
# position; the progress line on a terminal; the paths the system answers.
. "$(dirname "$0")/common.bash"
mkdir -p srv/app
cd srv/app
printf 'CREATE TABLE keep (n NUMERIC(3, 0))\nUSE keep\nAPPEND BLANK\nAPPEND BLANK\nUSE\n' | "$vorn" > /dev/null 2>&1
cp keep.dbf kept.dbf
printf 'USE keep\nREPLACE n WITH 7\nREPLACE n WITH 12345\n' > overflow.prg
printf 'x = STOD("20240101")\n' > unknown.prg
printf 'USE keep\nSELECT 2\nUSE keep EXCLUSIVE\n' > inuse.prg
printf 'box 6\n' > yes.txt
# NAME%STATUS%STANDARD OUTPUT%STANDARD ERROR%COMMANDS (printf formats; the
# commands piped, or a program run when they name a .prg; VORN_ANSWERS=yes.txt
# when the name ends in "(answered)")
while IFS='%' read -r name status expected_out expected_err input; do
  cp kept.dbf keep.dbf
  cp kept.dbf copy1.dbf
  answers=
  case "$name" in *"(answered)") answers=yes.txt ;; esac
  if [[ "$input" == *.prg ]]; then
    VORN_ANSWERS=$answers "$vorn" $input > out 2> err
  else
    printf "$input" | VORN_ANSWERS=$answers "$vorn" > out 2> err
  fi
  check "$name: status" "$status" $?
  check "$name: output" "$(printf "$expected_out")" "$(cat out)"
  check "$name: messages" "$(printf "$expected_err")" "$(cat err)"
done <<'CASES'
ZAP under SET SAFETY%1%\n         2%Zap keep.dbf? -> No (no terminal): the command was not carried out%USE keep EXCLUSIVE\nZAP\n? RECCOUNT()\n
ZAP under SET SAFETY (answered)%0%\n         0%Zap keep.dbf? -> Yes (VORN_ANSWERS)%USE keep EXCLUSIVE\nZAP\n? RECCOUNT()\n
COPY TO an existing table%1%%"copy1.dbf" already exists. Replace it? -> No (no terminal): the command was not carried out%USE keep\nCOPY TO copy1\n
SORT TO an existing table%1%%"copy1.dbf" already exists. Replace it? -> No (no terminal): the command was not carried out%USE keep\nSORT TO copy1 ON n\n
COPY STRUCTURE TO an existing table%1%%"copy1.dbf" already exists. Replace it? -> No (no terminal): the command was not carried out%USE keep\nCOPY STRUCTURE TO copy1\n
an SQL answer saved over a table%1%%"copy1.dbf" already exists. Replace it? -> No (no terminal): the command was not carried out%SELECT * FROM keep SAVE TO TABLE copy1\n
SET SAFETY OFF asks nothing%0%%%SET SAFETY OFF\nUSE keep EXCLUSIVE\nCOPY TO copy1\nZAP\n
an error of a piped command%1%%error 167: Variable undefined:  NOSUCHVAR%? nosuchvar\n
COUNT under SET TALK (its box too)%0%\n2 records counted%2 records counted%SET TALK ON\nUSE keep\nCOUNT\n
COUNT without SET TALK%0%%2 records counted%USE keep\nCOUNT\n
a number too wide for its field (a warning, no error)%0%%overflow.prg(3): warning in OVERFLOW: Numeric overflow (data was lost):  N%overflow.prg
an unknown function%1%%unknown.prg(1): error 7 in UNKNOWN: File does not exist:  STOD.prg (no function or program STOD() found)%unknown.prg
SELECT 0%1%%error 157: Invalid work area:  0 (work areas count from 1; SELECT (SELECT()) selects the next free one)%SELECT 0\n
the next free work area%0%\nCOPY1          3%%USE keep\nUSE copy1 IN (SELECT())\nSELECT (SELECT())\n? ALIAS(2), SELECT()\n
a long message inside a program, whole%1%%inuse.prg(3): error 231 in INUSE: Table is in use:  keep.dbf (this program holds it open; close it before opening it exclusively)%inuse.prg
a table this program holds exclusively%1%%error 231: Table is in use:  keep.dbf (this program holds it open exclusively)%USE keep EXCLUSIVE\nUSE keep AGAIN IN 2\n
CASES

# Paths as this machine writes them.
printf '? HOME()\n? SET("DIRECTORY")\nUSE keep\n? DBF()\nSET CONSOLE OFF\nDISPLAY STATUS TO FILE status.txt\n' | "$vorn" > out 2> /dev/null
check "paths" "$(printf '\n%s/\n%s\n%s/keep.dbf' "$(cd "$(dirname "$vorn")" && pwd -P)" "$(pwd -P)" "$(pwd -P)")" "$(cat out)"
check "DISPLAY STATUS paths" "$(printf 'Default directory: %s\nCurrent directory: %s' "$(pwd -P)" "$(pwd -P)")" \
  "$(tr -d '\r' < status.txt | grep -E '^(Default|Current) directory')"

# On a terminal the progress line is drawn over in place and wiped before
# the next output.
printf 'SET SAFETY OFF\nUSE keep EXCLUSIVE\nFOR i = 1 TO 2998\n  APPEND BLANK\nNEXT\nSET TALK ON\nINDEX ON n TAG n\n? "indexed"\n' > progress.prg
script -qec "$vorn progress.prg" /dev/null < /dev/null > out 2>&1
check "progress on a terminal" "$(printf '\r33%% done\e[K\r66%% done\e[K\r\e[K\r\nindexed\r')" "$(cat out)"
exit $fail
