# The appended records hold the carried values as an outside reader sees them.
import datetime
import dbfread

rows = [(r["A"], r["B"], r["C"], r["D"]) for r in dbfread.DBF("items.dbf")]
day = datetime.date(2024, 3, 9)
assert rows[1] == ("one", 7, day, ""), rows
assert rows[2] == ("one", 7, day, ""), rows
assert rows[3] == ("", None, None, ""), rows
