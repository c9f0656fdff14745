from dbfread import DBF
rows = [(r["NAME"], r["AGE"]) for r in DBF("out.wj2")]
assert rows == [("ANN", 31), ("BOB", 42)], rows
