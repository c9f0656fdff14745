# The copies the program wrote, read by the format's layout alone: each
# field keeps the type it had in the table copied (short 0x03, money 0x05,
# bytes 0x18, BCD 0x17 with its places, formatted memo 0x0E) and its
# values; a sum of shorts too big for one is a long (0x04).
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from cantrix_layout import read

kinds = read("kinds.db")
assert kinds["fields"] == [(0x03, 2), (0x05, 8), (0x18, 3), (0x17, 1), (0x0E, 20)], kinds["fields"]
whole = read("whole.db")
assert whole["fields"] == kinds["fields"], whole["fields"]
assert whole["rows"] == kinds["rows"], whole["rows"]
qty = [r[3] for r in kinds["rows"]]
part = read("part.db")
assert part["fields"] == [(0x17, 1), (0x03, 2)], part["fields"]
assert part["rows"] == [(qty[0], 1), (qty[1], 20000), (qty[2], 20000)], part["rows"]
sums = read("sums.db")
assert sums["fields"] == [(0x04, 4), (0x05, 8), (0x18, 3), (0x17, 1)], sums["fields"]
assert [r[:2] for r in sums["rows"]] == [(40001, 7.5)], sums["rows"]
joined = read("joined.db")
assert joined["fields"] == [(0x03, 2), (0x05, 8), (0x18, 3)], joined["fields"]
assert [r[:2] for r in joined["rows"]] == [(1, 3.25), (20000, 1.5), (20000, 1.5), (20000, 2.75), (20000, 2.75)], joined["rows"]
