# Record 2's name saved, one record added by APPEND (its age left blank), none
# by the abandoned one.
from dbfread import DBF

rows = [(r["NAME"], r["AGE"]) for r in DBF("people.dbf")]
assert rows == [("Ann", 30), ("Bea", 40), ("Cy", 50), ("Dee", None)], rows
