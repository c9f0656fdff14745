# The tables CREATE TABLE made, as an outside reader sees them.
import os
import dbfread

people = dbfread.DBF("people.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in people.fields] == [("NAME", "C", 10, 0), ("AGE", "N", 3, 0)]
assert [(r["NAME"], r["AGE"]) for r in people] == [("ANN", 31)]
kinds = dbfread.DBF("kinds.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in kinds.fields] == [
    ("C", "C", 3, 0), ("N", "N", 6, 2), ("D", "D", 8, 0), ("B", "L", 1, 0), ("M", "M", 10, 0)
], kinds.fields
# The memo file takes the case of the table's extension.
assert os.path.exists("kinds.dbt") and not os.path.exists("kinds.DBT")
assert os.path.exists("UPPER.DBT") and not os.path.exists("UPPER.dbt")
assert not os.path.exists("bad.dbf")
