* A new Timer waits for 10 seconds and is stopped; a negative interval is
* refused with error 192 and leaves the timer stopped and its interval as
* it was; the handler runs from the main loop, never while the program runs.
t = NEW Timer()
? t.className, t.interval, t.enabled
t.interval = 0.5
t.enabled = .T.
? t.interval, t.enabled
TRY
  t.interval = -1
CATCH (Exception e)
  ? "error", e.code
ENDTRY
? t.interval, t.enabled
t.enabled = .T.
t.onTimer = {; ? "tick"}
t.interval = 2
? t.interval, t.enabled
t.enabled = .F.
? t.enabled
