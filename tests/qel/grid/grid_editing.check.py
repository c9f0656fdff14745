# Only record 2's name changed; the refused age never reached the table.
from dbfread import DBF

rows = [(r["NAME"], r["AGE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", 30), ("Zed", 40), ("Cy", 50)], rows
