# The memos APPEND FROM copied, as an outside reader sees them (it counts a
# memo's block header into its length, hence the padding it shows).
import dbfread

rows = [(r["NAME"], (r["NOTES"] or "").rstrip("\0")) for r in dbfread.DBF("dst.dbf")]
long = "long " * 200
assert rows == [("ANN", "first memo"), ("BOB", ""), ("CID", long), ("BOB", ""), ("CID", long)], rows
