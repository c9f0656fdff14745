# The table the refused appends left, as an outside reader sees it.
import dbfread

t = dbfread.DBF("uniq.dbf")
got = [(r["NAME"], r["AGE"]) for r in t]
assert got == [("ANN", 31), ("BOB", 42), ("CID", 27), ("DAN", 50), ("EVE", 2), ("FAY", 60), ("GUS", 5)], got
