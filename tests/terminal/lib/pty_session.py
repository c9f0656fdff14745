"""A session of vorn at its interactive prompt on a pseudo-terminal for the
terminal tests: the history kept in the session's folder, standard output
optionally in a file; type waits until the line editor has the terminal,
end sends Ctrl+D and answers the exit status."""
import os
import pty

from pty_reader import PtyReader


class Session(PtyReader):
    def __init__(self, vorn, folder, stdout_file=None):
        env = dict(os.environ, XDG_STATE_HOME=os.path.join(folder, "state"), HOME=folder, TERM="xterm")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            if stdout_file:
                out = os.open(stdout_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(out, 1)
            os.execve(vorn, [vorn], env)
        PtyReader.__init__(self, self.fd)


    def type(self, data):
        """Types at the prompt once the line editor has the terminal: it
        shows the prompt before it takes the terminal out of line mode, and
        keys that come in between would meet the terminal's own editing."""
        self.out_of_line_mode()
        self.send(data)

    def end(self):
        """Ctrl+D on an empty line; the exit status."""
        self.type(b"\x04")
        return self.exit_status(60)
