"""Reading a program's pseudo-terminal in the terminal tests: expect waits
for a text (never blocking on a read a loaded machine made stale), send
types bytes."""
import os
import select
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
