#!/usr/bin/env bash
# The desktop's SQL trace setting ([Database] SqlTrace) traces every SQL
# statement the engine prepares to the output, in the development
# environment and in a built application alike; without it nothing is
# traced. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > traced.prg <<'PRG'
IF FILE("nums.dbf")
  ERASE nums.dbf
ENDIF
CREATE TABLE nums (n NUMERIC(4))
INSERT INTO nums (n) VALUES (7)
q = NEW Query("select * from nums where n > 1")
? q.rowset.fields["n"].value
PRG
statements=$'\nCREATE TABLE nums (n NUMERIC(4))\nINSERT INTO nums (n) VALUES (7)\nselect * from nums where n > 1'
result=$'\n         7'
printf '[Database]\nSqlTrace=1\n' > vorn.ini
"$vorn" -c. traced.prg > out 2> err
check "vorn traces" "0|$statements$result|" "$?|$(cat out)|$(cat err)"
printf 'COMPILE traced\nBUILD traced TO traced\n' | "$vorn" > out 2> err
cp vorn.ini traced.ini
timeout 20 "$vornrun" traced.exe > out 2> err
check "vornrun traces" "0|$statements$result|" "$?|$(tr -d '\r' < out)|$(cat err)"
rm traced.ini
timeout 20 "$vornrun" traced.exe > out 2> err
check "no setting, no trace" "0|$result|" "$?|$(tr -d '\r' < out)|$(cat err)"
exit $fail
