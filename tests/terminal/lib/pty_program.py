"""A program run by vorn on a pseudo-terminal for the terminal tests: the
program file written into the folder (a screen of `rows` rows when given), keys_given waits until the program
has the terminal out of line mode, status waits for its end (reading what
it still writes) and answers the exit status."""
import fcntl
import os
import pty
import struct
import termios

from pty_reader import PtyReader


class ProgramRun(PtyReader):
    def __init__(self, vorn, folder, program, rows=0):
        path = os.path.join(folder, "p.prg")
        with open(path, "w") as f:
            f.write(program)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if rows:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
            os.chdir(folder)
            os.execve(vorn, [vorn, path], dict(os.environ, HOME=folder, TERM="xterm"))
        PtyReader.__init__(self, self.fd)

    def keys_given(self, timeout=30.0):
        self.out_of_line_mode(timeout)

    def status(self, timeout=30.0):
        return self.exit_status(timeout)
