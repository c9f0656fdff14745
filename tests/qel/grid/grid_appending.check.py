# One record was added, and no empty one.
from dbfread import DBF

rows = [(r["NAME"], r["AGE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", 30), ("Bob", 40), ("Cy", 50), ("Dee", None)], rows
