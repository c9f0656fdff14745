#!/usr/bin/env bash
# A built application's SQL files come from its archive: a Query whose sql
# is "@pick.sql" reads the archive's copy whatever the disk holds; an SQL
# file found nowhere is error 7 with its name. A file in a source alias's
# folder is named in the alias form, but one in a folder below it is not
# (a built application matches the alias's folder exactly).
# Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
PARAMETERS lib
SET SAFETY OFF
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ("ann")
INSERT INTO people VALUES ("bob")
q = NEW Query()
q.sql = "@pick.sql"
q.active = .T.
? "query", q.rowset.count(), q.rowset.fields["name"].value
TRY
  q.sql = "@gone.sql"
CATCH (exception e)
  ? "gone", e.code, e.message
ENDTRY
q2 = NEW Query()
q2.sql = "@" + lib + "/pick.sql"
? "alias", q2.sql
q2.sql = "@" + lib + "/sub/pick.sql"
? "below", q2.sql == "@" + lib + "/sub/pick.sql"
PRG
printf "SELECT * FROM people WHERE name = 'bob'\n" > pick.sql
printf 'COMPILE app\nBUILD app, pick.sql TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro pick.sql
printf "SELECT * FROM people WHERE name = 'ann'\n" > other/pick.sql
printf '[SourcePath]\nlib=%s\n' "$dir/lib" > myapp.INI
(cd other && timeout 20 "$vornrun" ../myapp.exe "$dir/lib" > ../out 2> ../err)
check "run" $'0|\nquery          1 bob       \ngone          7 File does not exist:  gone.sql\nalias @:lib:pick.sql\nbelow true|' "$?|$(cat out)|$(cat err)"
exit $fail
