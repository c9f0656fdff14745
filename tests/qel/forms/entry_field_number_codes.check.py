# The numbers typed under pictures of codes alone, as an outside reader sees them.
import datetime
import dbfread

rows = [dict(r) for r in dbfread.DBF("sums.dbf")]
assert rows == [{"A": 12.5, "B": 42.0, "C": 7, "D": datetime.date(2023, 1, 2), "E": 6.0}], rows
