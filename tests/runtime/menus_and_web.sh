#!/usr/bin/env bash
# A built application's form takes its menu file's compiled menu from the
# archive (the source is never looked for; one found nowhere is error 7
# with its name); run as a web application ("-W") it has _app.web true and
# makes no forms (error 212). Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
? "web", _app.web
IF _app.web
  TRY
    f = NEW Form()
  CATCH (exception x)
    ? "form", x.code
  ENDTRY
  RETURN
ENDIF
f = NEW Form()
f.menuFile = "main"
? f.menuFile, f.root.file.text
TRY
  f.menuFile = "nosuch"
CATCH (exception x)
  ? "nosuch", x.code, x.message
ENDTRY
PRG
cat > main.mnu <<'MNU'
parameter formObj
new MAINMENU(formObj, "root")
class MAINMENU(formObj, name) of MENUBAR(formObj, name)
   this.FILE = new MENU(this)
   this.FILE.text = "&File"
endclass
MNU
printf 'COMPILE app\nCOMPILE main.mnu\nBUILD app, main.mno TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro main.mnu main.mno
run() {
  (cd other && timeout 20 "$vornrun" "$@" > ../out 2> ../err)
  echo "$?|$(cat out)|$(cat err)"
}
check "menu from the archive" $'0|\nweb false\nmain &File\nnosuch          7 File does not exist:  nosuch|' "$(run ../myapp.exe)"
check "web" $'0|\nweb true\nform        212|' "$(run -W ../myapp.exe)"
exit $fail
