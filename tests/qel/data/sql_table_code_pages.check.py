# The table written through SQL, as an outside reader decodes its code page.
import dbfread

dos = dbfread.DBF("dos.dbf", encoding="cp437")
assert [(r["NAME"], (r["NOTE"] or "").rstrip("\0")) for r in dos] == [
    ("Café", "crème"), ("Ñandú", "plain"), ("Tea", "à la carte"), ("Thé", "über")], list(dos)
found = dbfread.DBF("found.dbf", encoding="cp1252")
assert [r["NAME"] for r in found] == ["Café", "Ñandú"], list(found)
