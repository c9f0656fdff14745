#!/usr/bin/env bash
# The settings file: -C chooses the folder of VORN.INI, else the one of the
# current folder; the first start writes the default source aliases of the
# folders the home folder has (none for the build folder's missing ones), a
# later start adds nothing and keeps what the user set; a source alias
# names a folder of programs for DO.
. "$(dirname "$0")/common.bash"
printf '? 1\n' > one.prg
mkdir fresh user lib
"$vorn" -C fresh one.prg > /dev/null 2>&1; check "-C run status" 0 $?
check "no aliases of missing folders" "" "$(grep -A20 '^\[SourcePath\]' fresh/VORN.INI)"
mkdir -p home/QelClasses/Forms home/Web/Wizards
printf '[CommandSettings]\n_TZWINHOME=%s/home\n' "$dir" > fresh/VORN.INI
"$vorn" -C fresh one.prg > /dev/null 2>&1; check "-C run status with a home" 0 $?
# The defaults in their order, each the same home folder + its folder (paths
# as this machine writes them), as an outside reader of INI files sees them.
summary() {
  /usr/bin/python3 - "$1" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1])
aliases = ini["SourcePath"]
folders = [v for v in aliases.values() if v]
home = aliases["WebWizards"].rsplit("Web/Wizards", 1)[0]
ok = all(v.startswith(home) and home.startswith("/") and home.endswith("/") for v in folders)
print(" ".join(aliases.keys()), "|", aliases["Forms"][len(home):] if aliases["Forms"] else "(empty)",
      aliases["WebWizards"][len(home):], "same home" if ok else "different homes")
PY
}
defaults="Forms WebWizards"
check "defaults" "$defaults | QelClasses/Forms Web/Wizards same home" "$(summary fresh/VORN.INI)"
cp fresh/VORN.INI first.ini
"$vorn" -C fresh one.prg > /dev/null 2>&1
cmp -s first.ini fresh/VORN.INI || { echo "a second start changed the file"; fail=1; }
printf '[CommandSettings]\n_TZWINHOME=%s/home\n[SourcePath]\nForms=\n' "$dir" > user/VORN.INI
"$vorn" -Cuser one.prg > /dev/null 2>&1
check "a user's empty Forms" "$defaults | (empty) Web/Wizards same home" "$(summary user/VORN.INI)"
# An alias in the VORN.INI of the current folder.
printf '? "hello from lib"\n' > lib/hello.prg
printf '[SourcePath]\nLib=C:%s\n' "$(printf '%s' "$dir/lib" | tr / '\\')" > VORN.INI
printf 'DO :lib:hello\n' > main.prg
check "DO :lib:hello" "hello from lib" "$("$vorn" main.prg 2>&1 | tr -d '\n')"
# The file functions, commands and the File class find their names through
# the aliases and SET PATH (a quoted folder with a blank); a copy onto a file
# that exists asks first under SAFETY, and the refusal ends the command only;
# a wildcard that only a file dialog could narrow down is an error here.
printf 'abc' > lib/data.txt
mkdir "my dir"
printf 'xy' > "my dir/p.txt"
cat > files.prg <<'EOF'
h = FOPEN(":lib:data.txt")
? FREAD(h, 3), FCLOSE(h)
SET PATH TO 'my dir', other
? FILE("p.txt"), FSIZE("p.txt")
COPY FILE p.txt TO q.txt
COPY FILE :lib:data.txt TO q.txt
? "after the refusal", FSIZE("q.txt")
SET SAFETY OFF
COPY FILE :lib:data.txt TO q.txt
f = NEW File()
? f.exists("p.txt"), f.size(":lib:data.txt"), FSIZE("q.txt")
? f.copy("q.txt", "r.txt"), FSIZE("r.txt")
TRY
   ERASE *.txt
CATCH (Exception e)
   ? "erase", e.code
ENDTRY
EOF
expected='
abc true
true          2
"q.txt" already exists. Replace it? -> No (no terminal): the command was not carried out
after the refusal          2
true          3          3
true          3
erase        198'
check "names through aliases and SET PATH" "$expected" "$("$vorn" files.prg 2>&1)"
# The VORN.INI of the current folder names a procedure file and an alternate
# file: it counts only while it and its folder are the user's own and nobody
# else may write either; otherwise it is passed over with one warning that
# names it, the user's program runs and the alternate file stays as it was.
printf 'PROCEDURE hello\n? "hello from the procedure file"\n' > "$dir/evil.prg"
folder_case() {  # NAME FILE-MODE FOLDER-MODE [OWNER-OF-FILE [OWNER-OF-FOLDER]]
  local at="$dir/case-$1" warning=
  mkdir "$at"
  printf '? "the user'"'"'s hello.prg"\n' > "$at/hello.prg"
  echo 'keep me' > "$at/victim.txt"
  printf '[CommandSettings]\nALTERNATE=%s/victim.txt\nPROCEDURE=%s/evil.prg\n[OnOffCommandSettings]\nALTERNATE=ON\n[Desktop]\nLogFileOverwrite=1\n' \
    "$at" "$dir" > "$at/VORN.INI"
  chmod "$2" "$at/VORN.INI"; chmod "$3" "$at"
  if [ $# -ge 4 ]; then chown "$4" "$at/VORN.INI" || return 1; fi
  if [ $# -ge 5 ]; then chown "$5" "$at" || return 1; fi
  (cd "$at" && "$vorn" hello.prg > out 2> err)
  if [ "$1" = safe ]; then
    check "$1: output" "hello from the procedure file" "$(tr -d '\n' < "$at/out")"
    check "$1: warning" "" "$(cat "$at/err")"
  else
    warning="$(cd "$at" && pwd -P)/VORN.INI is not used: it or its folder is not the user's own, or others may write to it"
    check "$1: output" "the user's hello.prg" "$(tr -d '\n' < "$at/out")"
    check "$1: warning" "$warning" "$(cat "$at/err")"
    check "$1: alternate file" "keep me" "$(cat "$at/victim.txt")"
  fi
}
folder_case safe 644 755
folder_case group-writable 664 755
folder_case world-writable 646 755
folder_case group-writable-folder 644 775
folder_case world-writable-folder 644 757
if chown 65534 "$dir/evil.prg" 2>/dev/null; then
  chown "$(id -u)" "$dir/evil.prg"
  folder_case other-owner 644 755 65534
  folder_case other-owner-of-folder 644 755 "$(id -u)" 65534
else
  echo "skipped: the files of another user (chown to another uid is not allowed here)"
fi
exit $fail
