# The related records as the disk held them while the tables were open.
import dbfread

seen = [(r["CID"], r["TOTAL"]) for r in dbfread.DBF("buyers.seen")]
assert seen == [(1, 57), (2, 1)], seen
once = [(r["CID"], r["TOTAL"]) for r in dbfread.DBF("buyers.once")]
assert once == [(1, 57), (2, 7)], once
