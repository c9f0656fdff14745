#!/usr/bin/env bash
# A built application's files and forms, measured inside the programs
# (VORN_UI=headless): FGETS over a 10 MB text file held only in the
# archive (target at least 100 MB/s); a form of ten Images opened with
# the pictures in the archive and with them on disk (target: at most 30 ms
# more from the archive); a compiled form of 200 controls opened in vornrun
# and in vorn (target: vornrun at most 5% slower). FGETS best of five, the
# forms the mean of 20 opens.
# Usage: bench/runtime/files_and_forms.sh   (VORN=path and VORNRUN=path name other programs)
set -euo pipefail
cd "$(dirname "$0")/../.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
vornrun=$(realpath "${VORNRUN:-build-release/programs/vornrun/vornrun}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
python3 - <<'PY'
import struct
line = b"0123456789" * 9 + b"abcdefgh\r\n"
with open("big.txt", "wb") as f:
    f.write(line * (10 * 1024 * 1024 // len(line)))
# Ten 256 x 256 24-bit pictures of different colours.
for n in range(10):
    w = h = 256
    row = bytes([n * 20, 255 - n * 20, 128]) * w
    data = row * h
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(f"pic{n}.bmp", "wb").write(header + info + data)
PY
cat > lines.prg <<'PRG'
best = 999
FOR run = 1 TO 5
  h = FOPEN("big.txt")
  start = SECONDS()
  n = 0
  DO WHILE .NOT. FEOF(h)
    s = FGETS(h)
    n = n + 1
  ENDDO
  took = SECONDS() - start
  FCLOSE(h)
  best = MIN(best, took)
NEXT
? "FGETS over 10 MB from the archive:", LTRIM(STR(10 / MAX(best, 0.001), 10, 1)), "MB/s,", n, "lines"
PRG
cat > pictures.prg <<'PRG'
PARAMETERS where
start = SECONDS()
FOR run = 1 TO 20
  f = NEW Form()
  f.metric = 6
  f.move(0, 0, 600, 400)
  FOR k = 0 TO 9
    i = NEW Image(f)
    i.left = MOD(k, 5) * 110
    i.top = INT(k / 5) * 110
    i.width = 100
    i.height = 100
    i.dataSource = "FILENAME pic" + LTRIM(STR(k)) + ".bmp"
  NEXT
  f.open()
  f.refresh()
  f.close()
NEXT
best = (SECONDS() - start) / 20
? "ten pictures", where + ":", LTRIM(STR(1000 * best, 10, 2)), "ms"
PRG
{
  echo "CLASS WideForm OF FORM"
  echo "  this.metric = 6"
  echo "  this.width = 800"
  echo "  this.height = 600"
  for n in $(seq 0 199); do
    kind=$([ $((n % 2)) = 0 ] && echo EntryField || echo Text)
    echo "  this.c$n = NEW $kind(this)"
    echo "  this.c$n.move($(( (n % 10) * 78 )), $(( (n / 10) * 28 )), 70, 22)"
  done
  echo "ENDCLASS"
} > wide.wfm
cat > forms.prg <<'PRG'
PARAMETERS program
SET PROCEDURE TO wide.wfo ADDITIVE
start = SECONDS()
FOR run = 1 TO 20
  f = NEW WideForm()
  f.open()
  f.refresh()
  f.close()
NEXT
best = (SECONDS() - start) / 20
? "200 controls in", program + ":", LTRIM(STR(1000 * best, 10, 2)), "ms"
PRG
printf 'COMPILE lines\nCOMPILE pictures\nCOMPILE forms\nCOMPILE wide.wfm\nBUILD lines, big.txt TO linesapp\nBUILD pictures, pic0.bmp, pic1.bmp, pic2.bmp, pic3.bmp, pic4.bmp, pic5.bmp, pic6.bmp, pic7.bmp, pic8.bmp, pic9.bmp TO picsapp\nBUILD forms, wide.wfo TO formsapp\n' |
  "$vorn" > build.out
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
mkdir -p run && cd run
"$vornrun" ../linesapp.exe
"$vornrun" ../picsapp.exe "the archive"
cd .. && "$vornrun" pictures.pro "disk files"
"$vornrun" formsapp.exe vornrun
"$vorn" forms.pro vorn
