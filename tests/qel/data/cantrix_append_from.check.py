# The DBF filled from the second-format table, as an outside reader sees it.
import datetime
import dbfread

rows = [(r["NAME"], r["AMOUNT"], r["BORN"], r["OK"], (r["NOTES"] or "").rstrip("\0"))
        for r in dbfread.DBF("dst.dbf")]
assert rows == [("ANN", 12.5, datetime.date(1999, 3, 4), True, "first memo"),
                ("BOB", -7.25, None, None, "long " * 120)], rows
