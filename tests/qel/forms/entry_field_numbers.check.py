# The numbers the entry fields wrote into the DBF table, as an outside
# reader sees them.
import dbfread

rows = [dict(r) for r in dbfread.DBF("stock.dbf")]
assert rows == [{"QTY": -12.5, "BIN": 17, "RATE": 3.141, "SPARE": 8.0}], rows
