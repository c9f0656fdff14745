#!/usr/bin/env bash
# How a built application finds its programs in the runtime program: from
# its archive, else beside the application file, else along the object path
# of its settings file (a key after a missing one is read, a folder with or
# without its backslash); a folder given with DO is not looked in (error 7
# although the file is there); a disk copy beside the application comes
# before the archive's only with allowDEOExeOverride on. COMPILE and BUILD,
# compiled in a program or in a macro, are passed over, SUSPEND goes on,
# and 256 arguments give error 175. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p far other objects
args=$(printf 'x,%.0s' $(seq 255))x
cat > app.prg <<PRG
PARAMETERS override
_app.allowDEOExeOverride = (override == "on")
? "main"
COMPILE nothing
BUILD nothing TO nowhere
cmd = "COMPILE nothing"
&cmd
? "past compile and build"
DO beside
DO lib
DO pathed
TRY
  DO "$dir/far/far.prg"
CATCH (exception e)
  ? "far", e.code, e.message
ENDTRY
SUSPEND
? "past suspend"
x = 1
TRY
  DO many WITH $args
CATCH (exception e)
  ? "many", e.code
ENDTRY
PROCEDURE many
? "many ran"
PRG
printf '? "lib from the archive"\n' > lib.prg
printf '? "beside the application"\n' > beside.prg
printf '? "from the object path"\n' > pathed.prg
printf '? "far away"\n' > far/far.prg
printf 'COMPILE app\nCOMPILE lib\nCOMPILE beside\nCOMPILE pathed\nCOMPILE far/far\nBUILD app, lib TO myapp\n' |
  "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
mv pathed.pro objects/
rm -f ./*.prg app.pro
# A lib.pro of its own beside the application.
printf '? "lib from the disk"\n' > lib.prg
printf 'COMPILE lib\n' | "$vorn" > out 2> err
rm -f lib.prg
want() {  # the lib line
  printf '\nmain\npast compile and build\nbeside the application\n%s\nfrom the object path\nfar          7 File does not exist:  far.pro\npast suspend\nmany        175' "$1"
}
for key in "objpath3=$dir/objects" "objpath0=$dir/objects/"; do
  printf '[ObjectPath]\n%s\n' "$key" > myapp.INI
  (cd other && timeout 20 "$vornrun" ../myapp.exe off > ../out 2> ../err)
  check "archive first ($key)" "0|$(want 'lib from the archive')|" "$?|$(cat out)|$(cat err)"
done
(cd other && timeout 20 "$vornrun" ../myapp.exe on > ../out 2> ../err)
check "disk first" "0|$(want 'lib from the disk')|" "$?|$(cat out)|$(cat err)"
# Without the object path the program is missing.
: > myapp.INI
(cd other && timeout 20 "$vornrun" ../myapp.exe off > ../out 2> ../err)
check "no object path" "1|1" "$?|$(grep -c 'File does not exist:  pathed.pro' err)"
exit $fail
