# The item chosen in the combo-box cell reached record 1's GRADE.
from dbfread import DBF

rows = [(r["NAME"], r["GRADE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", "B"), ("Bob", "C")], rows
