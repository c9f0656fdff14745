# The object the test wrote in a .db table's field comes back byte for byte
# after Clear, Undo and the save.
import struct

with open("named_before.bin", "rb") as f:
    before = f.read()
with open("named_after.bin", "rb") as f:
    after = f.read()
assert before[:8] == struct.pack("<HHI", 1, 512, len(before) - 8), before[:8]
assert before[10:18] == b"TazraWin" and before[8 + 162:8 + 170] == b"TazraObj"
assert after == before
