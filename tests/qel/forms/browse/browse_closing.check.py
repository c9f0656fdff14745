# Neither half-typed value reached the table.
from dbfread import DBF

rows = [(r["NAME"], r["AGE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", 30)], rows
