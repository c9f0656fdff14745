# Each appended record holds its own memo.
import dbfread

rows = [(r["NAME"], (r["NOTE"] or "").rstrip("\0")) for r in dbfread.DBF("dst.dbf")]
assert rows == [("ann", "first note"), ("bob", "second note"), ("cid", "third note"),
                ("ann", "first note"), ("bob", "second note")], rows
