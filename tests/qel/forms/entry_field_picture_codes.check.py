# The record the picture-coded fields wrote, as an outside reader sees it.
import dbfread

rows = [dict(r) for r in dbfread.DBF("parts.dbf")]
assert rows == [{"CODE": "abcdefZg", "MAKER": "ACME", "PHONE": "5551234567", "QTY": 0.0, "BIN": 42, "OK": True}], rows
