# The texts SQL wrote, as an outside reader decodes them.
import dbfread

names = dbfread.DBF("names.dbf", encoding="cp1252")
assert [r["NAME"] for r in names] == ["Crème brûlée", "Müller, Ærø", "Müller, Ærø"], list(names)
