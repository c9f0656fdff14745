#!/usr/bin/env bash
# A built application reads its data files from its archive: File.open and
# FOPEN() of a file BUILD put into the archive read the archive's copy, from
# any folder and whatever the disk holds beside the application; with
# allowDEOExeOverride on, the copy beside the application comes first; a
# file the archive does not hold is read from the disk as named. FILE with a
# second argument asks the archive (never for a wildcard), with one the
# disk; FOPEN of a file found nowhere answers -1 with FERROR() 2; an Image
# shows a picture only the archive holds. Two archived files open at once
# have handles of their own (closing one leaves the other readable), FSEEK
# and FEOF work on an archived file, FCREATE of an archived name makes a
# disk file and FOPEN("stdout") writes to standard output. No copy of the
# archive's files is left behind. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
mkdir -p other
cat > app.prg <<'PRG'
PARAMETERS override
_app.allowDEOExeOverride = (override == "on")
f = NEW File()
f.open("data.txt")
? f.readln()
f.close()
h = FOPEN("DATA.TXT")
? FGETS(h)
FCLOSE(h)
h = FOPEN("loose.txt")
? FGETS(h)
FCLOSE(h)
? FILE("data.txt", 1), FILE("*.txt", 1), FILE("loose.txt", 1), FILE("loose.txt")
? "nowhere", FOPEN("nowhere.txt"), FERROR()
a = FOPEN("data.txt")
b = FOPEN("second.txt")
? "two", a <> b, FGETS(b), FGETS(a)
FCLOSE(a)
? "after close", FSEEK(b, 0), FGETS(b), FEOF(b)
FCLOSE(b)
c = FCREATE("second.txt")
FPUTS(c, "made")
FCLOSE(c)
o = FOPEN("stdout", "W")
FPUTS(o, "to stdout")
? "created", FILE("second.txt")
f = NEW Form()
i = NEW Image(f)
i.dataSource = "FILENAME pic.bmp"
? "image", "PIC.BMP" $ UPPER(i.dataSource)
PRG
# A picture of 2 x 2 red pixels.
printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' > pic.bmp
printf '\0\0\xff\0\0\xff\0\0\0\0\xff\0\0\xff\0\0' >> pic.bmp
printf 'archived line\n' > data.txt
printf 'second one\n' > second.txt
printf 'COMPILE app\nBUILD app, data.txt, second.txt, pic.bmp TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f data.txt second.txt pic.bmp app.prg app.pro
printf 'loose line\n' > other/loose.txt
run() {  # OVERRIDE: the exit status and the output, run from another folder
  (cd other && timeout 20 "$vornrun" ../myapp.exe "$1" > ../out 2> ../err)
  echo "$?|$(tr -d '\r' < out)|$(cat err)|$(tr -d '\r' < other/second.txt)"
  rm -f other/second.txt
}
check "from the archive" $'0|\narchived line\narchived line\nloose line\ntrue false false true\nnowhere         -1          2\ntwo true second one archived line\nafter close          0 second one trueto stdout\n\ncreated true\nimage true||made' "$(run off)"
printf 'disk line\n' > data.txt
check "the archive before the disk" $'0|\narchived line\narchived line\nloose line\ntrue false false true\nnowhere         -1          2\ntwo true second one archived line\nafter close          0 second one trueto stdout\n\ncreated true\nimage true||made' "$(run off)"
check "the disk first with the override" $'0|\ndisk line\ndisk line\nloose line\ntrue false false true\nnowhere         -1          2\ntwo true second one disk line\nafter close          0 second one trueto stdout\n\ncreated true\nimage true||made' "$(run on)"
check "no copies left" "" "$(ls "$TMPDIR" | grep vornrun)"
exit $fail
