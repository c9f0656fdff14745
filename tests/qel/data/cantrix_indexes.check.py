# Reads the keyed .db table and its index files by the layout alone (every
# one of them a header and a chain of data blocks of byte-comparable values)
# and checks what each holds: the table in key order, one .px entry per data
# block, one .x02 entry per record in descending age order, one .y02 entry
# per .x02 block; the dropped composite index left no files.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cantrix_layout import read

db = read("pc.db")
assert (db["type"], db["keys"], db["names"]) == (0, 1, ["NAME", "AGE"]), db
assert db["rows"] == [("AMY", 42.0), ("ANN", 31.0), ("BOB", 42.0), ("CID", 27.0)], db["rows"]
px = read("pc.px")
assert (px["type"], px["keys"], px["names"]) == (1, 1, ["NAME", "Block", "Count", "Unused"]), px
assert px["rows"] == [("AMY", 1, 4, 0)], px["rows"]
x = read("pc.x02")
assert (x["type"], x["keys"], x["flags"], x["name"], x["names"]) == (3, 1, 2, "age", ["AGE", "Seq"]), x
assert x["rows"] == [(42.0, 1), (42.0, 3), (31.0, 2), (27.0, 4)], x["rows"]
y = read("pc.y02")
assert (y["type"], y["names"]) == (4, ["AGE", "Block", "Count", "Unused"]), y
assert y["rows"] == [(42.0, 1, 4, 0)], y["rows"]
assert not [f for f in os.listdir(".") if f.lower().startswith("pc.xg") or f.lower().startswith("pc.yg")]
