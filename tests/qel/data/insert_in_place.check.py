# The table INSERT renumbered, as an outside reader sees it.
import dbfread

rows = list(dbfread.DBF("ins.dbf"))
assert len(rows) == 107, len(rows)
assert [r["N"] for r in rows[:6]] == [1001, 1002, 1, 2, 3, 4], [r["N"] for r in rows[:6]]
assert [r["N"] for r in rows[49:51]] == [1003, 1004] and rows[52]["N"] == 49 and rows[52]["M"].rstrip("\0") == "memo 49", rows[52]
assert [r["N"] for r in rows[103:]] == [1005, 100, 1006, None], [r["N"] for r in rows[103:]]
