# The files the Editor saved, and no temporary file left beside them.
import os

with open("keep.txt", "rb") as f:
    assert f.read() == b"new old text", "keep.txt"
with open("lines.txt", "rb") as f:
    assert f.read() == b"a\r\n", "lines.txt"
left = [n for n in os.listdir(".") if n.startswith(".vorn-save-")]
assert left == [], left
