# The table after the road program: four records, the header's count and its
# last-update date written today.
import datetime
import dbfread

table = dbfread.DBF("people.dbf")
rows = [(r["NAME"], r["AGE"]) for r in table]
assert rows == [("ANN", 31), ("BOB", 42), ("CID", 27), ("DEE", 19)], rows
header = open("people.dbf", "rb").read(8)
assert int.from_bytes(header[4:8], "little") == 4, header
today = datetime.date.today()
assert tuple(header[1:4]) == (today.year - 1900, today.month, today.day), tuple(header[1:4])
