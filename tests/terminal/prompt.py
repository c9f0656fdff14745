"""The interactive prompt on a pseudo-terminal: the prompt "> ", Up brings
back the previous line (also from the last session's history file), Ctrl+C
discards a half-typed line, characters beyond ASCII are typed and erased
whole, a question waits for its letter (Enter takes the default, No), a
typed error shows once, Ctrl+D ends the session; the
history file has mode 0600 in a 0700 folder and keeps no line with LOGIN.
Program output alone goes to standard output."""
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pty_session import Session as PromptSession  # noqa: E402

VORN = sys.argv[1]
failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


def Session(folder, stdout_file=None):
    return PromptSession(VORN, folder, stdout_file)


with tempfile.TemporaryDirectory() as folder:
    source = "? 1\n"
    with open(os.path.join(folder, "t.zo"), "w") as f:
        f.write(source)
    try:
        s = Session(folder)
        s.expect(b"> ")
        s.type(b"? 40 + 2\r")
        check("a command runs", b"42" in s.expect(b"> "))
        s.type(b"\x1b[A\r")  # Up, Enter: the line again, and its answer
        got = s.expect(b"42")
        check("Up brings back the line", b"? 40 + 2" in got, repr(got))
        s.expect(b"> ")
        s.type(b"? 77")
        s.expect(b"77")
        s.send(b"\x03")  # Ctrl+C: the half-typed line goes
        s.expect(b"> ")
        s.type(b"? 5\r")
        got = s.expect(b"> ")
        check("Ctrl+C discards the line", b"5" in got and b"77" not in got, repr(got))
        # Characters beyond ASCII are typed, erased and taken as they are.
        s.type('? LEN("日本"), "hé'.encode() + b"\x7f" + 'ü"\r'.encode())
        got = s.expect(b"> ")
        check("UTF-8 typed", "         2 hü".encode() in got, repr(got))
        # Compiling a file whose compiled name is its own asks before replacing it.
        s.type(b"COMPILE t.zo\r")
        s.expect(b"Replace it? [y/N] ")
        s.send(b"x\r")  # no such answer: asked again
        s.expect(b"Replace it? [y/N] ")
        s.send(b"\r")  # Enter: the default, No
        s.expect(b"> ")
        with open(os.path.join(folder, "t.zo")) as f:
            check("No keeps the file", f.read() == source)
        s.type(b'? "LOGIN hunter2"\r')
        s.expect(b"> ")
        status = s.end()
        check("Ctrl+D ends with 0", status == 0, repr(status))
    except TimeoutError as e:
        failures.append(f"first session: {e}")

    history = os.path.join(folder, "state", "vorn", "history")
    if os.path.exists(history):
        check("history file mode", stat.S_IMODE(os.stat(history).st_mode) == 0o600, oct(os.stat(history).st_mode))
        check("history folder mode", stat.S_IMODE(os.stat(os.path.dirname(history)).st_mode) == 0o700)
        with open(history, "rb") as f:
            kept = f.read()
        check("history keeps the lines", b"40" in kept, repr(kept))
        check("history keeps no LOGIN line", b"hunter2" not in kept, repr(kept))
    else:
        failures.append("no history file")

    # A second session: the history comes back; an error shows once; the
    # prompt and the typing stay off standard output.
    out = os.path.join(folder, "out.txt")
    try:
        s = Session(folder, stdout_file=out)
        s.expect(b"> ")
        s.type(b"\x1b[A")
        check("history of the last session", b"COMPILE t.zo" in s.expect(b"COMPILE t.zo"))
        s.send(b"\x03")
        s.expect(b"> ")
        s.type(b"? zz\r")
        got = s.expect(b"> ")
        check("a typed error shows once", got.count(b"Variable undefined:  ZZ") == 1
              and b"error 167: Variable undefined:  ZZ" in got, repr(got))
        s.type(b"? 3\r")
        s.expect(b"> ")
        status = s.end()
        check("an error makes the status 1", status == 1, repr(status))
        with open(out, "rb") as f:
            check("standard output holds the output alone", f.read() == b"\n         3\n")
    except TimeoutError as e:
        failures.append(f"second session: {e}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
