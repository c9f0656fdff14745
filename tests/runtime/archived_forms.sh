#!/usr/bin/env bash
# The commands that read a definition or a data file in a built application:
# LABEL FORM and REPORT FORM run the compiled form program the archive holds
# (before a binary definition of that name on disk), SET VIEW its compiled
# query program, RESTORE FROM reads an archived memory file, COPY FILE
# copies an archived file out (onto its own name too). A label name neither
# the archive nor the disk has is error 7. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
CREATE TABLE names (first CHAR(6))
USE names
APPEND BLANK
REPLACE first WITH "Ann"
APPEND BLANK
REPLACE first WITH "Bob"
GO TOP
LABEL FORM tags SAMPLE
GO TOP
REPORT FORM sales
SET VIEW TO query
RESTORE FROM vars
? "restored", kept
COPY FILE data.txt TO copied.txt
? "copied", FILE("copied.txt")
COPY FILE data.txt TO data.txt
TRY
  LABEL FORM nowhere
CATCH (exception e)
  ? "nowhere", e.code
ENDTRY
PRG
printf 'PARAMETERS sample\n? "label program", sample\nDO WHILE .NOT. EOF()\n?? first\nSKIP\nENDDO\n' > tags.lbg
printf 'PARAMETERS a, b, c, d, e\n? "report program", RECCOUNT()\n' > sales.frg
printf '? "query program"\n' > query.qbe
printf 'kept = "from the archive"\nSAVE TO vars\n' > mkmem.prg
printf 'archived line\n' > data.txt
printf 'DO mkmem\nCOMPILE app\nCOMPILE tags.lbg\nCOMPILE sales.frg\nCOMPILE query.qbe\nBUILD app, tags.lbo, sales.fro, query.qbo, vars.mem, data.txt TO myapp\n' |
  "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f ./*.prg ./*.pro ./*.lbg ./*.lbo ./*.frg ./*.fro ./*.qbe ./*.qbo vars.mem data.txt
# A binary definition of the label's name on disk is not printed.
printf 'not a label file' > other/tags.lbl
(cd other && timeout 20 "$vornrun" ../myapp.exe > ../out 2> ../err)
check "run" $'0|\nlabel program trueAnn   Bob   \nreport program          2\nquery program\nrestored from the archive\ncopied true\nnowhere          7|' "$?|$(cat out)|$(cat err)"
check "copied out" "archived line|archived line" "$(cat other/copied.txt)|$(cat other/data.txt)"
exit $fail
