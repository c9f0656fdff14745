* SCAN with no table open in the selected work area.
? "before"
SCAN
  ? "never"
ENDSCAN
? "after"
