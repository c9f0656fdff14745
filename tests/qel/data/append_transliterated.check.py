# The first copy holds the code-page 437 bytes, the others the characters in
# code page 1252.
import dbfread

rows = [(r["NAME"], (r["NOTE"] or "").rstrip("\0")) for r in dbfread.DBF("win.dbf", encoding="cp1252")]
raw = [(n.encode("cp437").decode("cp1252"), m.encode("cp437").decode("cp1252"))
       for n, m in (("café", "crème brûlée"), ("Ñandú", "año"))]
assert rows == raw + [("café", "crème brûlée"), ("Ñandú", "año"), ("café", "crème brûlée")], rows
for name, page in (("raw.txt", "cp437"), ("ansi.txt", "cp1252")):
    sdf = open(name, "rb").read()
    assert sdf == ("café    \r\nÑandú   \r\n").encode(page), (name, sdf)
csv = open("ansi.csv", "rb").read()
assert csv == '"café"\r\n"Ñandú"\r\n'.encode("cp1252"), csv
back = [r["NAME"] for r in dbfread.DBF("back.dbf", encoding="cp437")]
assert back == ["café", "Ñandú", "café", "Ñandú"], back
