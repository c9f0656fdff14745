"""Timers while the prompt waits on a pseudo-terminal: a timer of 0.2 s
ticks again and again while no line is typed (its handler's output shows
at once, the line being typed comes back below it), instead of once when
the next line arrives; a line typed meanwhile still runs whole."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pty_session import Session  # noqa: E402
from checks import check, finish  # noqa: E402

VORN = sys.argv[1]


with tempfile.TemporaryDirectory() as folder:
    s = Session(VORN, folder)
    s.expect(b"> ")
    def run(line):
        """Types a command and waits for its prompt (ticks write prompts too)."""
        s.type(line + b"\r")
        s.expect(line + b"\r\n")
        return s.expect(b"> ")

    for line in [b"n = 0", b"t = NEW Timer()", b"t.onTimer = {; n = n + 1}", b"t.interval = 0.2",
                 b"t.enabled = .T."]:
        run(line)
    # No line for a while: the timer ticks meanwhile.
    time.sleep(1.5)
    got = run(b"? 'ticks', n >= 4")
    check("the timer ticked while the prompt waited", b"ticks true" in got, got)
    # A handler that writes shows its output without a line being typed.
    for line in [b"t.enabled = .F.", b"u = NEW Timer()", b"u.onTimer = {; ? 'tick'}", b"u.interval = 0.2",
                 b"u.enabled = .T."]:
        run(line)
    s.type(b"? 'typ")
    got = s.expect(b"tick")
    got = s.expect(b"tick")
    s.type(b"ed'\r")
    got = s.expect(b"typed", 30)
    run(b"u.enabled = .F.")
    status = s.end()
    check("the session ends normally", status == 0, status)

finish()
