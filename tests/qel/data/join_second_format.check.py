# The joined .db table, read by the layout alone.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cantrix_layout import read

t = read("plain.db")
assert t["type"] == 2 and t["names"] == ["CUST", "AMOUNT", "TOWN"], t
assert t["rows"] == [("ann", 12.5, "Ely"), ("bob", -3.25, "Hull"), ("ann", 100.0, "Ely")], t["rows"]
