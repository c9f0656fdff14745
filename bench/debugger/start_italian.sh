#!/usr/bin/env bash
# The start of vorndebug running from its Italian library (Language=IT in
# the program folder's VORN.INI), headless, to the first step of its test
# hook, which closes it: the median wall time of five starts, with the
# English library's start beside it. Target: 300 ms.
# Usage: bench/debugger/start_italian.sh   (VORNDEBUG=path names another vorndebug)
set -euo pipefail
cd "$(dirname "$0")/../.."
debugger=$(realpath "${VORNDEBUG:-build-release/programs/vorndebug/vorndebug}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/run"
chmod 700 "$work/run"
cp "$debugger" "$(dirname "$debugger")"/VORND_??.DLL "$work/prog/"
[ -f "$(dirname "$debugger")/../vorn/stepskin.so" ] && cp "$(dirname "$debugger")/../vorn/stepskin.so" "$work/prog/"
printf 'quit\n' > "$work/script"
median() {
  local times=() _
  printf '[CommandSettings]\nLanguage=%s\n' "$1" > "$work/prog/VORN.INI"
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    VORN_UI=headless XDG_RUNTIME_DIR="$work/run" HOME="$work" VORN_DEBUGGER_SCRIPT="$work/script" \
      "$work/prog/vorndebug" "-C$work" > /dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", (e - s) * 1000 }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
echo "start with the Italian library: $(median IT) ms (target 300)"
echo "start with the English library: $(median EN) ms"
