#!/usr/bin/env bash
# A file named on the command line opens through its kind and action,
# headless: a program runs (and QUIT ends the frame with status 0); a kind
# nothing opens yet is reported by name; a name that cannot be quoted
# builds no command; the Application object answers the frame's values.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > VORN.INI
printf '? "hello"\nQUIT\n' > hello.prg
timeout 20 "$vorn" -C"$dir" hello.prg > out 2> err; check "program status" 0 $?
check "program output" "hello" "$(tr -d '\n' < out; cat err)"
: > r.rpt
timeout 20 "$vorn" -C"$dir" r.rpt > out 2> err; check "report status" 0 $?
check "report" "box: VORN: Nothing here can open r.rpt. -> 1" "$(cat out err)"
# A file that is not there: error 2 with its name, nothing run.
timeout 20 "$vorn" -C"$dir" gone.rpt > out 2> err; check "missing file status" 0 $?
check "missing file" "box: Program Alert: File access error:  gone.rpt -> 1" "$(cat err)"
printf '? "no"\n' > "a'b\"c]d.prg"
timeout 20 "$vorn" -C"$dir" "a'b\"c]d.prg" > out 2> err; check "unquotable status" 0 $?
check "unquotable" "box: VORN: Nothing here can open a'b\"c]d.prg. -> 1" "$(cat out err)"
# The start-up command of the COMMAND setting runs as a typed line: a block
# statement left open is its error, and the frame goes on.
printf '[Desktop]\nOrbeskStart=0\n[ErrorHandling]\nErrorAction=5\n[CommandSettings]\nCOMMAND=IF .T.\n' > VORN.INI
timeout 20 "$vorn" -C"$dir" > out 2> err; check "open block status" 0 $?
check "open block" "box: Program Alert: Missing ENDIF. -> 1" "$(cat err)"
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > VORN.INI
# The Application object in the frame: the loaded library's language, and
# allowYieldOnMsg kept for the interrupt check.
printf '? _app.language\n_app.allowYieldOnMsg = .T.\n? _app.allowYieldOnMsg\n' > props.prg
timeout 20 "$vorn" -C"$dir" props.prg > out 2> err; check "properties status" 0 $?
check "properties" "ENtrue" "$(tr -d '\n ' < out; cat err)"
# The frame's application object as _app: the language driver's name and
# description, the log limit kept at 2048 and refused above, and addToMRU
# storing a file of kind 13 as kind 0 in the saved list.
cat > more.prg <<'PRG'
? _app.lDriver
? _app.addToMRU("more.prg", 13)
_app.errorLogMaxSize = 2048
try
  _app.errorLogMaxSize = 2049
catch (exception e)
  ? e.code
endtry
? _app.errorLogMaxSize
PRG
timeout 20 "$vorn" -C"$dir" more.prg > out 2> err; check "more properties status" 0 $?
check "more properties" "TZWINUS0 (Windows ANSI (1252)) true 192 2048" "$(tr '\n' ' ' < out | xargs; cat err)"
check "recent file of kind 13" "0=more.prg,0" "$(grep '^0=' VORN.INI | tr -d '\r')"
exit $fail
