# The stored texts of the numeric fields, as an outside reader sees them.
import dbfread

rows = [(r["WHOLE"], r["CENTS"]) for r in dbfread.DBF("amounts.dbf")]
assert rows == [(1, 0.5), (3, 2.5), (-3, -2.5), (0, 0.13), (0, 0.0), (0, 0.15), (3, 2.67)], rows
raw = open("amounts.dbf", "rb").read()
assert b"-0.00" not in raw and b" -0" not in raw, raw
