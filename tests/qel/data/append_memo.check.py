# The memos APPEND MEMO wrote, as an outside reader sees them; the two
# records APPEND FROM added without FOR have none.
import dbfread

rows = [(r["NAME"], (r["BODY"] or "").rstrip("\0")) for r in dbfread.DBF("notes.dbf")]
assert rows == [("ANN", "line one\r\nline two\r\nmore"), ("", "more"), ("ANN", ""), ("", "")], rows
