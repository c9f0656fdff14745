#!/usr/bin/env bash
# A built application reads its data files from its archive: File.open and
# FOPEN() of a file BUILD put into the archive read the archive's copy, from
# any folder and whatever the disk holds beside the application; with
# allowDEOExeOverride on, the copy beside the application comes first; a
# file the archive does not hold is read from the disk as named. No copy of
# the archive's files is left behind. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
PARAMETERS override
_app.allowDEOExeOverride = (override == "on")
f = NEW File()
f.open("data.txt")
? f.readln()
f.close()
h = FOPEN("DATA.TXT")
? FGETS(h)
FCLOSE(h)
h = FOPEN("loose.txt")
? FGETS(h)
FCLOSE(h)
PRG
printf 'archived line\n' > data.txt
printf 'COMPILE app\nBUILD app, data.txt TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f data.txt app.prg app.pro
printf 'loose line\n' > other/loose.txt
run() {  # OVERRIDE: the exit status and the output, run from another folder
  (cd other && timeout 20 "$vornrun" ../myapp.exe "$1" > ../out 2> ../err)
  echo "$?|$(cat out)|$(cat err)"
}
check "from the archive" $'0|\narchived line\narchived line\nloose line|' "$(run off)"
printf 'disk line\n' > data.txt
check "the archive before the disk" $'0|\narchived line\narchived line\nloose line|' "$(run off)"
check "the disk first with the override" $'0|\ndisk line\ndisk line\nloose line|' "$(run on)"
check "no copies left" "" "$(ls "$TMPDIR" | grep vornrun)"
exit $fail
