#!/usr/bin/env bash
# Index pages that lost their keys are refused with the error naming the
# file, never read as "no key": an .ndx whose root is the header page, and an
# .mdx with its tag header, its root or a leaf zeroed. The files are left as
# they were (also when the table is opened exclusively).
set -u
source "$(dirname "$0")/common.bash"
cat > make.prg <<'PRG'
SET SAFETY OFF
CREATE TABLE p (name CHAR(12), age NUMERIC(5,0))
USE p EXCLUSIVE
FOR i = 1 TO 300
   APPEND BLANK
   REPLACE name WITH "N" + LTRIM(STR(i)), age WITH i
NEXT
INDEX ON name TAG name
INDEX ON age TO agex
USE
PRG
cat > look.prg <<'PRG'
PARAMETERS cFile
TRY
   USE p EXCLUSIVE
   IF cFile = "agex.ndx"
      SET INDEX TO agex
      ? SEEK(77)
   ELSE
      SET ORDER TO TAG name
      ? SEEK("N150")
   ENDIF
CATCH (Exception e)
   ? e.code, cFile $ LOWER(e.message)
ENDTRY
USE
PRG
"$vorn" make.prg > /dev/null
cp p.mdx mdx.good
cp agex.ndx ndx.good
check "intact .ndx" "true" "$("$vorn" look.prg agex.ndx | tr -d ' \n')"
check "intact .mdx" "true" "$("$vorn" look.prg p.mdx | tr -d ' \n')"
root=$(od -A n -t u4 -j 2048 -N 4 mdx.good | tr -d ' ')
leaf=$(od -A n -t u4 -j $((root * 512 + 8)) -N 4 mdx.good | tr -d ' ')
# file | what is zeroed (512-byte block, count) | the error number
while read -r file block blocks code what; do
  cp mdx.good p.mdx
  cp ndx.good agex.ndx
  if [ "$block" = "byte0" ]; then
    printf '\000' | dd of="$file" bs=1 seek=0 conv=notrunc 2>/dev/null
  else
    dd if=/dev/zero of="$file" bs=512 seek="$block" count="$blocks" conv=notrunc 2>/dev/null
  fi
  cp "$file" damaged
  check "$what" "$code true" "$("$vorn" look.prg "$file" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
  cmp -s "$file" damaged || check "$what: the file is left as it was" "same" "changed"
done <<CASES
agex.ndx byte0 0 239 the .ndx root is the header
p.mdx 4 2 337 the tag header zeroed
p.mdx $root 2 239 the root page zeroed
p.mdx $leaf 2 239 a leaf zeroed
CASES
exit $fail
