#!/usr/bin/env bash
# The start of a program with a large settings file: a VORN.INI of 3 MB
# (30,000 lines: 3,000 source aliases, each read at start-up, 270 sections
# of 100 keys, the recent lists and stored SET values) in the current
# folder, against the same start with a settings file of ten lines. Prints the median wall time of
# five starts of each. Target: under 1 s with the large file.
# Usage: bench/settings_start.sh   (VORN=path names another vorn)
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/large" "$work/small"
/usr/bin/python3 - "$work/large/VORN.INI" "$work/small/VORN.INI" <<'PY'
import sys
head = ["[RecentFiles]", "ListSize=9"] + [f"{n}=C:\\work\\file{n}.prg,2" for n in range(9)]
head += ["[CommandSettings]", "DECIMALS=4", "MARGIN=2", "[SourcePath]"]
aliases = [f"Alias{n}=C:\\projects\\library{n:04}\\classes" for n in range(3000)]
lines = head + aliases
for s in range(270):
    lines.append(f"[Section{s:03}]")
    lines += [f"Key{k:03}=" + f"value {s:03}-{k:03} " + "x" * 90 for k in range(100)]
lines = lines[:30000]
with open(sys.argv[1], "w", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
with open(sys.argv[2], "w", newline="\r\n") as f:
    f.write("\n".join(head[:10]) + "\n")
PY
chmod 600 "$work"/*/VORN.INI
printf '? "ran"\n' | tee "$work/large/p.prg" > "$work/small/p.prg"
median() {
  local folder=$1 times=() _
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    (cd "$folder" && XDG_CONFIG_HOME="$work/config" "$vorn" p.prg > /dev/null)
    end=$(date +%s.%N)
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
printf 'settings file %6s %8s\n' size start
printf 'large         %5.1fM %7ss\n' "$(awk -v b="$(stat -c %s "$work/large/VORN.INI")" 'BEGIN { print b / 1048576 }')" "$(median "$work/large")"
printf 'small         %5.1fK %7ss\n' "$(awk -v b="$(stat -c %s "$work/small/VORN.INI")" 'BEGIN { print b / 1024 }')" "$(median "$work/small")"
