# The day the date field wrote last, as an outside reader sees it.
import datetime
import dbfread

rows = [r["SEEN"] for r in dbfread.DBF("visits.dbf")]
assert rows == [datetime.date(2023, 2, 28)], rows
