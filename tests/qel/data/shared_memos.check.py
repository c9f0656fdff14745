# Every record's memo is its own, as an outside reader sees them.
import dbfread

rows = [(r["WHO"], (r["BODY"] or "").rstrip("\0")) for r in dbfread.DBF("jot.dbf")]
want = []
for i in range(1, 4):
    want.append(("a%d" % i, "first cursor, memo %d" % i))
    want.append(("b%d" % i, ("second cursor, memo %d " % i) * 40))
assert rows == want, rows
