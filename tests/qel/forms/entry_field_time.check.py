# The .db tables the program wrote, read by the format's layout alone: the typed
# time is 14:05:06 in milliseconds, the untouched one blank.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from cantrix_layout import read

for name in ("shifts.db", "shifts2.db"):
    t = read(name)
    assert [n.lower() for n in t["names"]] == ["who", "starts"], (name, t["names"])
    assert t["rows"] == [("Ann", (14 * 3600 + 5 * 60 + 6) * 1000), ("Bob", None)], (name, t["rows"])
