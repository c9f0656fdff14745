"""Keys while a program runs on a pseudo-terminal: ON KEY LABEL F2 and SET
KEY on F3 run their routines when the keys come during a loop, which then
goes on; a key without a command waits in the type-ahead queue for INKEY();
the help key without a help file says so and the program goes on; a
question asked while the keys stream is answered as a typed line, and an
outside program run meanwhile gets the terminal in line mode with echo."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pty_program import ProgramRun  # noqa: E402
from checks import check, finish  # noqa: E402

VORN = sys.argv[1]


PROGRAM = """ON KEY LABEL F2 DO onf2
SET KEY -2 TO onf3
n = 0
m = 0
? "ready"
?
DO WHILE n < 1 .OR. m < 1
ENDDO
? "after", n, m
k = INKEY()
? "key", k
?
DO WHILE n < 2
ENDDO
? "done"
PROCEDURE onf2
n = n + 1
? "F2 pressed"
?
RETURN
PROCEDURE onf3
m = m + 1
? "F3 pressed"
?
RETURN
"""

with tempfile.TemporaryDirectory() as folder:
    r = ProgramRun(VORN, folder, PROGRAM)
    r.expect(b"ready")
    r.keys_given()
    r.send(b"\x1bOQ")  # F2
    r.expect(b"F2 pressed")
    r.send(b"x")  # no command: type-ahead
    time.sleep(0.2)
    r.send(b"\x1bOR")  # F3
    r.expect(b"F3 pressed")
    got = r.expect(b"key")
    check("the loop goes on after the commands", b"after          1          1" in got, got)
    got = r.expect(b"\n", 30)
    check("a plain key waits for INKEY()", b"120" in got, got)
    r.send(b"\x1bOP")  # F1, the help key: no help file
    got = r.expect(b"No help file is set")
    r.send(b"\x1bOQ")
    r.expect(b"done")
    check("the program ends normally", r.status() == 0)
    # A question asked while the keys stream reads its answer as a line.
    r = ProgramRun(VORN, folder, '? "ready"\n?\nx = MSGBOX("go on?", "", 4)\n? "answer", x\n')
    r.expect(b"go on?")
    r.send(b"y\r")
    got = r.expect(b"answer")
    got += r.expect(b"\n")
    check("a question's answer is typed with echo", b"6" in got, got)
    r.status()

    # An outside program run meanwhile has the terminal in line mode with echo.
    r = ProgramRun(VORN, folder, 'RUN stty -a > modes.txt\n? "ran"\n')
    r.expect(b"ran")
    r.status()
    with open(os.path.join(folder, "modes.txt")) as f:
        modes = f.read().split()
    check("RUN gives the terminal in line mode", "icanon" in modes and "echo" in modes, modes)

finish()
