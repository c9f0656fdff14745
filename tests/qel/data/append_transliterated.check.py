# The first copy holds the code-page 437 bytes, the others the characters in
# code page 1252.
import dbfread

rows = [(r["NAME"], (r["NOTE"] or "").rstrip("\0")) for r in dbfread.DBF("win.dbf", encoding="cp1252")]
raw = [(n.encode("cp437").decode("cp1252"), m.encode("cp437").decode("cp1252"))
       for n, m in (("café", "crème brûlée"), ("Ñandú", "año"))]
assert rows == raw + [("café", "crème brûlée"), ("Ñandú", "año"), ("café", "crème brûlée")], rows
