# Shared by the terminal tests: $vorn is the program (the test's argument),
# the test runs in a fresh folder that goes when it ends, and check NAME
# EXPECTED ACTUAL notes a difference in $fail, the test's exit status.
set -u
vorn=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# The settings file the program writes stays in the test's folder too.
export XDG_CONFIG_HOME="$dir/.config"
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    fail=1
  fi
}
