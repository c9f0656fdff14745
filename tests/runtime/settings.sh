#!/usr/bin/env bash
# A built application's own settings: the home folder (_TZWINHOME) is the
# application's folder unless [CommandSettings] _TZWINHOME names an existing
# folder; [OnOffCommandSettings] is read without regard to case, but never
# sets DESIGN, DEVELOPMENT, ECHO or STEP; keys the runtime does not know stay
# in the file as they were, and so do the recent files (a table used, a
# program run). Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p app other home
printf 'IF .NOT. FILE("t.dbf")\n  CREATE TABLE t (a CHAR(2))\nENDIF\nUSE t\nUSE\nDO sub\n? _TZWINHOME\n? SET("DELETED"), SET("ECHO"), SET("STEP"), SET("EXACT")\n' > app/main.prg
printf 'x = 1\n' > app/sub.prg
(cd app && printf 'COMPILE main\nCOMPILE sub\nBUILD main, sub TO myapp\n' | "$vorn" > ../out 2> ../err)
check "build" "0|" "$?|$(cat err)"
rm -f app/main.prg app/main.pro app/sub.prg
run() {  # the settings file's lines, then the output
  printf '%s\n' "$@" > app/myapp.INI
  (cd other && timeout 20 "$vornrun" ../app/myapp.exe > ../out 2> ../err)
  echo "$?|$(cat out)|$(cat err)"
}
check "beside the application" $'0|\n'"$dir/app/"$'\nOFF OFF OFF OFF|' "$(run '[Navigator]' 'FileSort=2')"
check "a navigator key untouched" $'[Navigator]\nFileSort=2' "$(tr -d '\r' < app/myapp.INI)"
run '[RecentFiles]' 'ListSize=4' '0=C:\old\one.prg,4' > /dev/null
check "the recent files untouched" $'[RecentFiles]\nListSize=4\n0=C:\\old\\one.prg,4' "$(tr -d '\r' < app/myapp.INI)"
check "a missing folder" $'0|\n'"$dir/app/"$'\nON OFF OFF ON|' \
  "$(run '[CommandSettings]' "_TZWINHOME=$dir/nowhere" '[OnOffCommandSettings]' 'deleted=on' 'Echo=ON' 'STEP=on' 'EXACT=On')"
check "a folder of its own" $'0|\n'"$dir/home/"$'\nOFF OFF OFF OFF|' "$(run '[CommandSettings]' "_TZWINHOME=$dir/home")"
exit $fail
