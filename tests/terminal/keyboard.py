"""Keys on a pseudo-terminal: WAIT shows its prompt and returns at the next
key, a key typed ahead by KEYBOARD is what WAIT TO takes (echoed once),
INKEY(0) waits for a key and turns an arrow's escape sequence into its key
code, ON ESCAPE runs its command at Ctrl+C instead of ending the program,
Ctrl+C during SLEEP or a key wait ends the program at once, and DISPLAY
pauses when the screen is full where LIST does not (Esc at the pause ends
the listing, Ctrl+C the program)."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pty_program import ProgramRun  # noqa: E402
import time

VORN = sys.argv[1]
failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


def Run(folder, program, rows=0):
    return ProgramRun(VORN, folder, program, rows)


with tempfile.TemporaryDirectory() as folder:
    r = Run(folder, '? "ready"\nWAIT\n? "after wait"\n')
    r.expect(b"Press any key to continue...")
    r.send(b"k")
    got = r.expect(b"after wait")
    check("WAIT echoes the key", b"k" in got, got)
    check("WAIT ends normally", r.status() == 0)

    r = Run(folder, 'KEYBOARD "q"\nWAIT "" TO v\n? "[" + v + "]"\n')
    got = r.expect(b"[q]")
    check("the typed-ahead key is echoed once", got.count(b"q") == 2, got)
    check("WAIT TO ends normally", r.status() == 0)

    r = Run(folder, '? "ready"\nk = INKEY(0)\n? "key", k\n')
    r.expect(b"ready")
    r.send(b"\x1b[A")
    got = r.expect(b"\n", 30) + r.expect(b"\n", 30)
    check("INKEY(0) gives Up as 5", b"key          5" in got, got)
    r.status()

    r = Run(folder, 'ON ESCAPE DO e\nn = 0\n? "ready"\n?\nDO WHILE n < 1\nENDDO\n? "after", n\nPROCEDURE e\nn = n + 1\n? "escaped"\nRETURN\n')
    r.expect(b"ready")
    r.send(b"\x03")
    r.expect(b"escaped")
    r.expect(b"after          1")
    check("ON ESCAPE lets the program go on", r.status() == 0)

    r = Run(folder, '? "ready"\n?\nSLEEP 60\n? "not reached"\n')
    r.expect(b"ready")
    started = time.time()
    r.send(b"\x03")
    status = r.status()
    check("Ctrl+C ends SLEEP", status == 1, status)
    check("Ctrl+C ends SLEEP at once", time.time() - started < 20, time.time() - started)
    check("nothing after the SLEEP runs", b"not reached" not in r.seen, r.seen)

    r = Run(folder, '? "ready"\nk = INKEY(0)\n? "got", k\n')
    r.expect(b"ready")
    r.send(b"\x03")
    status = r.status()
    check("Ctrl+C ends a key wait", status == 1, status)

    # A screen of 10 rows: DISPLAY STATUS stops after 9 lines until a key.
    r = Run(folder, 'LIST STATUS\n? "listed"\nDISPLAY STATUS\n? "displayed..."\n', rows=10)
    got = r.expect(b"listed")
    check("LIST does not pause", b"Press any key" not in got, got)
    got = r.expect(b"Press any key to continue...")
    # The line end before the report, then nine of its lines.
    check("DISPLAY pauses after a screen", got.count(b"\n") == 10, got)
    pauses = 1
    while True:
        r.send(b" ")
        got = r.expect(b"...", timeout=30)
        if b"displayed" in got:
            break
        pauses += 1
    check("DISPLAY pauses once a screen", pauses == 4, pauses)
    check("DISPLAY ends normally", r.status() == 0)
    # Esc at the pause ends the listing and the program goes on; Ctrl+C is
    # the interrupt: the program ends there.
    r = Run(folder, 'DISPLAY STATUS\n? "after the listing"\n', rows=10)
    r.expect(b"Press any key to continue...")
    r.send(b"\x1b")
    got = r.expect(b"after the listing", timeout=30)
    check("Esc ends the listing", b"Press any key" not in got, got)
    check("Esc: the program goes on", r.status() == 0)
    r = Run(folder, 'DISPLAY STATUS\n? "after the listing"\n', rows=10)
    r.expect(b"Press any key to continue...")
    r.send(b"\x03")
    status = r.status()
    check("Ctrl+C at the pause ends the program", status == 1 and b"after the listing" not in r.seen, (status, r.seen))

if failures:
    print("\n".join(failures))
    sys.exit(1)
