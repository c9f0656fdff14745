# The converted values as an outside reader sees them.
import datetime, dbfread
row = next(iter(dbfread.DBF("staff.dbf")))
assert row["HIRED"] == datetime.date(2022, 7, 8), row
assert row["BOSS"] is True and float(row["PAY"]) == 12.5, row
