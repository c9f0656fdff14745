#!/usr/bin/env bash
# Reading a built application's archive of 20 MB of mixed files (compiled
# programs, texts, pictures) through the runtime's reader: the first read of
# every file (pages decompressed once) and a second one (a copy from the
# loaded pages). Targets: at least 200 MB/s and 2 GB/s of decompressed bytes.
# Usage: bench/runtime/archive_read.sh   (VORN=path names another vorn,
# BENCH=path another runtime_archive_bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
bench=$(realpath "${BENCH:-build-release/bench/runtime_archive_bench}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
/usr/bin/python3 - <<'PY'
import random, struct
random.seed(1)
words = ["IF", "ENDIF", "DO WHILE", "ENDDO", "REPLACE", "WITH", "name", "total", "?", "SKIP", "USE people", "RETURN"]
names = []
# Programs: 40 of 40 routines of 40 lines each.
for n in range(40):
    lines = [f"PROCEDURE p{k}\n" + "".join(f"   ? \"{random.choice(words)} {k} {j}\", {j} * {n}\n" for j in range(40)) + "RETURN"
             for k in range(40)]
    open(f"prog{n}.prg", "w").write("? 'main'\n" + "\n".join(lines) + "\n")
    names.append(f"prog{n}")
# Texts: 60 of 150 kB.
for n in range(60):
    text = "".join(f"{random.choice(words)} line {i} of text {n}, value {random.randint(0, 99999)}\r\n" for i in range(3500))
    open(f"text{n}.txt", "w").write(text[:150000])
    names.append(f"text{n}.txt")
# Pictures: 24 bitmaps of 256 x 256 in 24 bits with gradients and noise.
for n in range(24):
    w = h = 256
    row = w * 3
    pixels = bytearray()
    for y in range(h):
        for x in range(w):
            pixels += bytes(((x + n) & 255, (y * 2) & 255, (x ^ y) & 255 if random.random() < 0.9 else random.randint(0, 255)))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(f"pic{n}.bmp", "wb").write(header + info + pixels)
    names.append(f"pic{n}.bmp")
with open("build.txt", "w") as f:
    for n in range(40):
        f.write(f"COMPILE prog{n}\n")
    f.write("BUILD " + ", ".join(names) + " TO big\n")
PY
"$vorn" < build.txt > /dev/null
"$bench" big.exe
