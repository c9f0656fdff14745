# The memo APPEND MEMO wrote, as an outside reader sees it.
import dbfread

rows = [(r["NAME"], r["BODY"].rstrip("\0")) for r in dbfread.DBF("notes.dbf")]
assert rows == [("ANN", "line one\r\nline two\r\nmore"), ("", "more")], rows
