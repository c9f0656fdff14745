# Only record 2's age changed.
from dbfread import DBF

rows = [(r["NAME"], r["AGE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", 30), ("Bob", 44), ("Cy", 50)], rows
