#!/usr/bin/env bash
# A built application's DataModRef loads the compiled data module its
# archive holds: the filename names the module's source, no class is read
# from it (the program names it), and the module's queries open; a module
# found nowhere is told as error 7 with its name and the old filename stays.
# Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ("ann")
INSERT INTO people VALUES ("bob")
r = NEW DataModRef()
r.filename = "people.dmd"
? r.filename, "[" + r.dataModClass + "]"
r.dataModClass = "PeopleModule"
r.active = .T.
? r.ref.loaded, r.ref.people.rowset.count()
r.filename = "nowhere.dmd"
? r.filename
PRG
cat > people.dmd <<'DMD'
CLASS PeopleModule OF DataModule
   this.people = NEW Query()
   this.people.sql = "SELECT * FROM people"
   this.people.active = .T.
   this.loaded = "people"
ENDCLASS
DMD
printf 'COMPILE app\nCOMPILE people.dmd\nBUILD app, people.dmo TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro people.dmd people.dmo
(cd other && timeout 20 "$vornrun" ../myapp.exe > ../out 2> ../err)
check "run" $'0|\npeople.dmd []\npeople          2\npeople.dmd|File does not exist:  nowhere.dmd' "$?|$(cat out)|$(cat err)"
exit $fail
