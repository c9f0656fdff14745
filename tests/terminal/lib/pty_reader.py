"""Reading a program's pseudo-terminal in the terminal tests: expect waits
for a text (never blocking on a read a loaded machine made stale), send
types bytes, out_of_line_mode waits until the program has the terminal out
of line mode, exit_status waits for the end of the program forked as
self.pid (reading what it still writes) and answers its exit status."""
import os
import select
import termios
import time


class PtyReader:
    def __init__(self, fd):
        # A read after select must never block the test (a loaded machine can
        # make select and read disagree on a pseudo-terminal).
        self.fd = fd
        os.set_blocking(self.fd, False)
        self.seen = b""

    def expect(self, text, timeout=30.0):
        """Reads until `text` has come since the last expect; the bytes read."""
        end = time.time() + timeout
        while text not in self.seen:
            left = end - time.time()
            if left <= 0:
                raise TimeoutError(f"waiting for {text!r}, got {self.seen!r}")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except BlockingIOError:
                    continue
                except OSError:
                    chunk = b""
                if not chunk:
                    raise TimeoutError(f"end of session waiting for {text!r}, got {self.seen!r}")
                self.seen += chunk
        cut = self.seen.index(text) + len(text)
        got, self.seen = self.seen[:cut], self.seen[cut:]
        return got

    def send(self, data):
        os.write(self.fd, data)

    def out_of_line_mode(self, timeout=30.0):
        end = time.time() + timeout
        while termios.tcgetattr(self.fd)[3] & termios.ICANON and time.time() < end:
            time.sleep(0.01)

    def exit_status(self, timeout=30.0):
        end = time.time() + timeout
        while time.time() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            try:
                select.select([self.fd], [], [], 0.1)
                self.seen += os.read(self.fd, 4096)
            except OSError:
                pass
        os.kill(self.pid, 9)
        return "no end"
