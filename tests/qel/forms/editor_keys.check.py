# The memo the Editor wrote and the file command 2056 wrote, as outside
# readers see them (the reader counts a memo's block header into its
# length, hence the padding it shows).
import dbfread

rows = [(r["ID"], (r["BODY"] or "").rstrip("\0")) for r in dbfread.DBF("notes.dbf")]
assert rows == [(1, "first line\r\nsecond line")], rows
with open("out.txt", "rb") as f:
    assert f.read() == b"first line\r\nsecond line", "out.txt"
with open("ro.txt", "rb") as f:
    assert f.read() == b"read only", "ro.txt"
