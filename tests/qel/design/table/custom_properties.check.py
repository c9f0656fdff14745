# The saved table keeps the first field's unit (its ";" and ":" whole) as a
# field attribute; the caption deleted last and the second field's note
# are gone.
data = open("parts7.dbf", "rb").read()
assert b"UNIT" in data and b"EUR; cents: 2" in data, data
assert b"CAPTION" not in data and b"Gross amount" not in data and b"NOTE" not in data, data
