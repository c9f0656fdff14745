#!/usr/bin/env bash
# A built application that a fatal signal ends: an access violation (crash
# protection on) and, with TAZRA_SUPPRESS_STARTUP_DIALOGS set, an abort end
# it with exit status 1, the archive closed and the private copies of its
# archived files removed; the crash entry is logged by the error action.
# Without the variable an abort ends it as abort does. Arguments: vorn,
# vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > app.prg <<'PRG'
h = FOPEN("data.txt")
? FGETS(h)
FCLOSE(h)
PUBLIC f
f = NEW Form()
f.open()
PRG
printf 'archived line\n' > data.txt
printf 'COMPILE app\nBUILD app, data.txt TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
rm -f app.prg app.pro data.txt
printf '[Desktop]\nSplashScreen=0\n[ErrorHandling]\nErrorAction=3\nErrorLogFile=myapp.log\n' > myapp.INI
# SIGNAL [SUPPRESS]: the exit status once the application is killed with
# SIGNAL while its form is open, and whether a copy is left.
ended() {
  local pid status _
  if [ -n "${2:-}" ]; then
    TAZRA_SUPPRESS_STARTUP_DIALOGS=1 VORN_UI=headless "$vornrun" myapp.exe > out 2> err &
  else
    VORN_UI=headless "$vornrun" myapp.exe > out 2> err &
  fi
  pid=$!
  # Until the copy of data.txt is there (the program has read it).
  for _ in $(seq 200); do
    ls "$TMPDIR"/vornrun-*/data.txt > /dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 0.2
  kill -"$1" $pid
  for _ in $(seq 200); do kill -0 $pid 2> /dev/null || break; sleep 0.05; done
  kill -0 $pid 2> /dev/null && kill -9 $pid
  wait $pid
  status=$?
  echo "$status|$(ls "$TMPDIR" | grep -c vornrun)"
}
check "access violation" "1|0" "$(ended SEGV)"
check "crash logged" 1 "$(grep -c 'A fatal error' myapp.log)"
check "abort, dialogs suppressed" "1|0" "$(ended ABRT suppress)"
exit $fail
