# The joined .db, read by the format's layout alone: the BCD field keeps
# its type and its one place, the short its type.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cantrix_layout import read

both = read("both.db")
assert both["fields"] == [(0x17, 1), (0x03, 2)], both["fields"]
assert [r[1] for r in both["rows"]] == [1, 2], both["rows"]
