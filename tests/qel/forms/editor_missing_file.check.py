# The one file the Editor made is the one it saved; showing none.txt made none.
import os

assert not os.path.exists("none.txt"), "none.txt made"
with open("gone.txt", "rb") as f:
    assert f.read() == b"typed", "gone.txt"
