# The copy and the appended row, as an outside reader sees them.
import dbfread
rows = [(r["NAME"], r["AGE"]) for r in dbfread.DBF("copy1.dbf")]
assert rows == [("ANN", 30), ("BOB", 45), ("BOB", 45)], rows
# No file is named by a pattern.
import os
assert not [n for n in os.listdir(".") if "*" in n or "?" in n], os.listdir(".")
