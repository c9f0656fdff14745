#!/usr/bin/env bash
# A web application asks nobody: a table that needs a password fails to
# open with the engine's error and no password dialog, and with table
# security that needs a log-on it does not start (exit code 1) and shows no
# log-on dialog; run as an ordinary application it asks both. Arguments:
# vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
# A Cantrix table with a password, made through PROTECT's dialogs.
cat > protect.prg <<'PRG'
CREATE TABLE "parts.db" (name CHAR(10))
SET DBTYPE TO CANTRIX
PROTECT
PRG
printf 'dialog 2 !218\ndialog 0 100=Sesame 102=Sesame !1\n' > protect.txt
VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_ANSWERS=protect.txt "$vorn" protect.prg > out 2> err
cat > app.prg <<'PRG'
? "web", _app.web
TRY
  USE parts.db
CATCH (exception e)
  ? "use", e.code
ENDTRY
PRG
printf 'COMPILE app\nBUILD app TO tables\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
run() {
  VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 timeout 20 "$vornrun" "$@" > out 2> err
  echo "$?|$(tr -d '\r' < out)|$(cat err)"
}
check "asked" $'0|\nweb false\nuse        239|dialog: PARTS.DB - Table Password: &Password: -> cancel' "$(run tables.exe)"
check "web: not asked" $'0|\nweb true\nuse        239|' "$(run -W tables.exe)"
# Table security whose users must log on.
mkdir -p system secured
printf '[CommandSettings]\nDbSystem=%s\n' "$PWD/system" | tee vorn.ini > secured/guarded.ini
cat > secure.prg <<'PRG'
CREATE TABLE people (name CHAR(10))
PROTECT
PRG
printf 'dialog 1 204=Secret1\ndialog 1 204=SECRET1\ndialog 2 !212 224+\ndialog 1 221=ann 211=grp 204=annpw 205=1\n' > secure.txt
VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_ANSWERS=secure.txt "$vorn" -c. secure.prg > out 2> err
printf '? "started", _app.web\n' > secured/guarded.prg
(cd secured && printf 'COMPILE guarded\nBUILD guarded TO guarded\n' | "$vorn" > ../out 2> ../err)
check "build in its folder" "guarded.exe" "$(ls secured | grep exe)"
printf 'dialog 1 201=grp 203=ann 205=annpw\n' > logon.txt
export VORN_ANSWERS=$PWD/logon.txt
check "logged on" $'0|\nstarted false|dialog: Log On: &Group: &User name: &Password: -> 1 201=grp 203=ann 205=*****' \
  "$(run secured/guarded.exe)"
check "web: no log-on, no start" "1||" "$(run -W secured/guarded.exe)"
exit $fail
