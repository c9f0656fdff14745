#!/usr/bin/env bash
# A built application runs: BUILD in vorn makes the application file, and
# vornrun runs it (named, or started by the launcher at the front of the
# file) with its programs from the archive, its arguments reaching the
# start-up program as separate values. A compiled program runs by itself;
# a damaged archive gives the system's message and exit status 1.
# Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > app.prg <<'PRG'
PARAMETERS first, second
? "start", PCOUNT()
? first
? second
DO greet WITH "from main"
DO lib
PROCEDURE greet(who)
? "greet " + who
PRG
printf '? "lib here"\nQUIT\n' > lib.prg
printf 'PARAMETERS p\n?? "solo " + p\n' > solo.prg
printf 'COMPILE app\nCOMPILE lib\nCOMPILE solo\nBUILD app, lib TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
mkdir -p compiled && mv solo.pro compiled/
# Nothing of the sources or compiled files stays beside the application.
rm -f app.prg app.pro lib.prg lib.pro solo.prg
want=$'\nstart          2\na\nb c; "d"\ngreet from main\nlib here'
timeout 20 "$vornrun" myapp.exe a 'b c; "d"' > out 2> err
check "named" "0|$want|" "$?|$(cat out)|$(cat err)"
# The launcher finds vornrun on PATH, from any folder.
mkdir -p elsewhere && cd elsewhere
PATH="$(dirname "$vornrun"):$PATH" timeout 20 ../myapp.exe a 'b c; "d"' > ../out 2> ../err
check "launcher" "0|$want|" "$?|$(cat ../out)|$(cat ../err)"
cd ..
# ... and beside the application first.
mkdir -p shipped && cp myapp.exe shipped/ && ln -s "$vornrun" shipped/vornrun
PATH=/usr/bin:/bin timeout 20 shipped/myapp.exe x y > out 2> err
check "launcher beside" "0||start          2|x" "$?|$(head -3 out | paste -sd'|')"
# A compiled program named by itself: no archive.
timeout 20 "$vornrun" compiled/solo.pro one > out 2> err
check "compiled program" "0|solo one|" "$?|$(cat out)|$(cat err)"
# Damaged application files: each is refused with the message, status 1.
size=$(stat -c %s myapp.exe)
damage() {  # NAME then a command making bad.exe from myapp.exe
  local name=$1; shift
  cp myapp.exe bad.exe && "$@"
  timeout 20 "$vornrun" bad.exe > out 2> err
  check "$name" "1||1" "$?|$(cat out)|$(grep -c 'damaged or unreadable' err)"
}
patch() { printf "$2" | dd of=bad.exe bs=1 seek=$1 conv=notrunc status=none; }
damage "truncated" truncate -s $((size - 5)) bad.exe
damage "short trailer" truncate -s 20 bad.exe
damage "trailer magic" patch $((size - 28)) 'X'
damage "version 3.0" patch $((size - 4)) '3'
damage "entry count past the file" patch $((size - 14)) '\x7f'
# two entries: the end marker lies 28 + 2 x 12 + 8 bytes before the end
damage "end marker magic" patch $((size - 60)) 'X'
damage "not an application" sh -c 'printf garbage > bad.exe'
damage "empty file" truncate -s 0 bad.exe
damage "no such file" rm -f bad.exe
# Switches only: nothing runs, silently.
"$vornrun" -X > out 2> err
check "no application" "1||" "$?|$(cat out)|$(cat err)"
exit $fail
