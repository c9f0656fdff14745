# The files the index program leaves: people.dbf still reads as a table
# (its production-index flag set), with the records that survived the pack.
import dbfread

raw = open("people.dbf", "rb").read()
assert raw[28] == 1, raw[28]
rows = [(r["NAME"], r["AGE"]) for r in dbfread.DBF("people.dbf")]
assert rows == [("ANN", 31), ("CID", 27), ("AAA", None)], rows
mdx = open("people.mdx", "rb").read()
assert mdx[0] == 2 and mdx[544 + 4:544 + 8] == b"NAME", mdx[:64]
