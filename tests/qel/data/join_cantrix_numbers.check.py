# The joined .db tables, read by the format's layout alone: a BCD field
# keeps its type and its one place, a short and a time theirs, beside a
# DBF's field too.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cantrix_layout import read

both = read("both.db")
assert both["fields"] == [(0x17, 1), (0x03, 2)], both["fields"]
assert [r[1] for r in both["rows"]] == [1, 2], both["rows"]
mixed = read("mixed.db")
assert mixed["fields"] == [(0x03, 2), (0x17, 1), (0x14, 4), (0x01, 4)], mixed["fields"]
assert [(r[0], r[2], r[3]) for r in mixed["rows"]] == [(1, 37230000, "ann"), (2, 37230000, "bob")], mixed["rows"]
