#!/usr/bin/env bash
# The start of a built application: from the exec of the application file
# (its launcher starts vornrun beside it) to the first byte on its standard
# output, for an application whose first statement prints; with the terminal
# front end and with VORN_UI=headless. Prints the median of 21 starts of
# each. Targets: at most 50 ms on the terminal, 120 ms headless.
# Usage: bench/runtime/start.sh   (VORN=path and VORNRUN=path name other programs)
set -euo pipefail
cd "$(dirname "$0")/../.."
vorn=$(realpath "${VORN:-build-release/programs/vorn/vorn}")
vornrun=$(realpath "${VORNRUN:-build-release/programs/vornrun/vornrun}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
printf '? "first"\nFOR i = 1 TO 10\n   ? i\nNEXT\n' > app.prg
printf 'COMPILE app\nBUILD app TO app\n' | "$vorn" > /dev/null
ln -s "$vornrun" vornrun
/usr/bin/python3 - ./app.exe <<'PY'
import os, subprocess, sys, time
app = sys.argv[1]
for name, ui in (("terminal", "terminal"), ("headless", "headless")):
    env = dict(os.environ, VORN_UI=ui)
    times = []
    for _ in range(21):
        start = time.perf_counter()
        p = subprocess.Popen([app], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=env)
        first = p.stdout.read(1)
        times.append(time.perf_counter() - start)
        p.stdout.read()
        p.wait()
        if not first or p.returncode != 0:
            sys.exit(f"{name}: the application did not run ({p.returncode})")
    times.sort()
    print(f"{name:9} first output after {1000 * times[len(times) // 2]:6.1f} ms (median of {len(times)})")
PY
