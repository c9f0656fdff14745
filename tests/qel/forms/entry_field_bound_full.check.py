# The record the fields that moved on by themselves wrote, as an outside
# reader sees it.
import datetime
import dbfread

rows = [dict(r) for r in dbfread.DBF("members.dbf")]
assert rows == [{"NAME": "Alexa", "QTY": 1234, "JOINED": datetime.date(2024, 7, 4), "NOTE": "ok"}], rows
