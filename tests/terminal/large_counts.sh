#!/usr/bin/env bash
# FREAD() and FGETS() with the largest count on a small file take memory for
# what the file holds, not for the count: they work under a 1 GB address
# space limit. (The sanitizer build reserves more than that up front, so
# there the check is left out.)
. "$(dirname "$0")/common.bash"
if ldd "$vorn" | grep -q libasan; then exit 0; fi
printf 'one\r\ntwo' > small.txt
printf 'h = FOPEN("small.txt")\n? LEN(FREAD(h, 1073741823)), FSEEK(h, 0), FGETS(h, 1073741823), FCLOSE(h)\n' > reads.prg
(ulimit -v 1000000; "$vorn" reads.prg > out 2> err)
check "status" 0 $?
check "output" "$(printf '\n         8          0 one true')" "$(cat out)"
check "messages" "" "$(cat err)"
exit $fail
