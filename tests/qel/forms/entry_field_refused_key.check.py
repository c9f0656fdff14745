# The record after refused keys: only the accepted text changed it.
import datetime
import dbfread

rows = [dict(r) for r in dbfread.DBF("orders.dbf")]
assert rows == [{"QTY": 1.25, "PHONE": "123456", "DUE": datetime.date(2024, 12, 31), "CODE": "cd"}], rows
