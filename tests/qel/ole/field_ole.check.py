# The object the test wrote comes back byte for byte: after the record moves,
# after Clear and Undo and the save, and after the form closed.
import struct


def read(name):
    with open(name, "rb") as f:
        return f.read()


before = read("sketch_before.bin")
assert before[:2] == struct.pack("<H", 7189) and b"Sketch.Document\0opaque\0bytes" in before, before
assert read("sketch_after.bin") == before
assert read("sketch_closed.bin") == before
