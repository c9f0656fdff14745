# The protected table, written again after ANN's edit, is still protected
# (the header's encryption byte) and holds no plain record bytes; an outside
# reader gets no names from it. The users file holds no password.
import dbfread

data = open("protected.dbf", "rb").read()
assert data[15] == 1, data[15]
# AGE is three wide: the edited value's plain text is " 32" (two bytes
# alone can turn up in the cipher text by chance).
for plain in (b"ANN", b"BOB", b"CID", b" 32"):
    assert plain not in data[data[8] | (data[9] << 8):], plain
try:
    names = [r["NAME"] for r in dbfread.DBF("protected.dbf")]
except Exception:
    names = []
assert not any(n in ("ANN", "BOB", "CID") for n in names), names
assert b"PW" not in open("DBSYSTEM.DB", "rb").read()
