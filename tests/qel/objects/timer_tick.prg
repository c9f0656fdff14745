* A timer that came due while the program ran ticks once in the main loop
* after it; its handler runs with the timer as THIS.
PUBLIC t
t = NEW Timer()
t.onTimer = {; ? "tick", this.className}
t.interval = 0.01
t.enabled = .T.
t0 = SECONDS()
DO WHILE ABS(SECONDS() - t0) < 0.05
ENDDO
? "end of the program"
